#pragma once
// GdprDI: the player's consent answer, the 32-bit number "gdprStatus" of the save node "gdpr" in the
// default save database (missing: NotDetermined). Main thread only.
#include <cstdint>

namespace GdprSystem {

enum class GdprStatus : int32_t { NotDetermined = 0, Denied = 1, Authorized = 2 };

class GdprDI final {
public:
    GdprDI() = delete;

    // A stored number that names no status reads as NotDetermined (the player is asked again).
    static GdprStatus Status();
    static void SetStatus(GdprStatus status);
};

}  // namespace GdprSystem
