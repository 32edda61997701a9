#pragma once
// The bases of every ads event payload.
//
// - Core::AdsEventDataBase: the show's parameters (the caller's dictionary, or null) and its "where" and
//   "reason" entries. The phase payloads of the format managers derive from it directly.
// - AdsCellEventDataBase: adds the network and placement of the cell that reports (loaded, displayed,
//   closed, earned reward).
// - AdsCellEventErrorDataBase: adds the network's error code (optional) and message (load failed,
//   display failed).
// Payloads are copied into the subjects that carry them; the parameters pointer is shared. Main thread.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ads/core/AdsParameters.h"
#include "ads/core/AdsPlacement.h"
#include "engine/Ref.h"

namespace Nimbo::AdsSystem {

class AdsService;

namespace Core {

class AdsEventDataBase {
public:
    virtual ~AdsEventDataBase() = default;

    // The entry "where" of the parameters; absent with no parameters or no entry. An entry that is not
    // text throws std::bad_any_cast.
    std::optional<std::string> Where() const;
    // Creates the dictionary when there is none, then adds or overwrites the entry.
    void SetWhere(std::string value);
    std::optional<std::string> Reason() const;
    void SetReason(std::string value);

    explicit AdsEventDataBase(AdsParametersPtr eventParameters) : parameters(std::move(eventParameters)) {}

    AdsParametersPtr parameters;

private:
    std::optional<std::string> Entry(std::string_view key) const;
    void SetEntry(std::string_view key, std::string value);
};

}  // namespace Core

class AdsCellEventDataBase : public Core::AdsEventDataBase {
public:
    AdsCellEventDataBase(engine::Ref<AdsService> service, AdsPlacement placement,
                         AdsParametersPtr eventParameters)
        : AdsEventDataBase(std::move(eventParameters)),
          adsService(service),
          adsPlacement(std::move(placement)) {}

    engine::Ref<AdsService> adsService;
    AdsPlacement adsPlacement;
};

class AdsCellEventErrorDataBase : public AdsCellEventDataBase {
public:
    AdsCellEventErrorDataBase(engine::Ref<AdsService> service, AdsPlacement placement,
                              std::optional<int32_t> code, std::string message,
                              AdsParametersPtr eventParameters)
        : AdsCellEventDataBase(service, std::move(placement), std::move(eventParameters)),
          errorCode(code),
          errorMessage(std::move(message)) {}

    std::optional<int32_t> errorCode;
    std::string errorMessage;
};

}  // namespace Nimbo::AdsSystem
