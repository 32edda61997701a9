#pragma once
// Placeholder: what an ad network stand-in draws while one of its ads is on screen, so that a player at
// the desktop sees that an ad runs. The SDKs it stands in for draw their ads themselves; the stand-ins
// have nothing to draw but these plain screens:
//
// - a full-screen ad covers the screen (it takes every touch, as the SDK's own activity does) with its
//   network, its kind and a "Close" button; it goes when the ad closes by itself, or when the player
//   presses Close, which closes the ad early: a rewarded ad closed early earns nothing;
// - a banner or medium-rectangle view is a labelled strip at its anchor, above the game's screens, while the view is shown.
//
// Made only on the main thread (an SDK answer a test delivers on a worker draws nothing) and only while an
// engine runs; each placeholder keeps its objects across scene loads and takes them down when it goes.
// Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "engine/Ref.h"

namespace engine {
class SceneObject;
}

namespace sdk::adnet {

// Where a banner placeholder sits.
enum class StripAnchor { Top, Bottom };

class Placeholder final {
public:
    // A full-screen placeholder titled "<network> test <kind>"; `closedByPlayer` runs once when the player
    // closes it (not when Close() takes it down). Null where nothing can be drawn.
    static std::unique_ptr<Placeholder> FullScreen(const std::string& network, const std::string& kind,
                                                   std::function<void()> closedByPlayer);
    // A view's strip "<network> test <kind>" across the screen, `height` pixels of the 1080-wide reference
    // screen high.
    static std::unique_ptr<Placeholder> Banner(const std::string& network, const std::string& kind, StripAnchor anchor,
                                               float height);

    ~Placeholder();
    Placeholder(const Placeholder&) = delete;
    Placeholder& operator=(const Placeholder&) = delete;

    // Takes the placeholder down (also when it is destroyed).
    void Close();
    bool IsOpen() const;

    // The canvas sorting order of the placeholders: above the game's popups, the fake network's screens
    // and the ads overlays, below nothing the game draws.
    static constexpr int kSortingOrder = 120;

private:
    Placeholder() = default;

    engine::Ref<engine::SceneObject> root_;
    std::shared_ptr<bool> open_ = std::make_shared<bool>(false);
};

}  // namespace sdk::adnet
