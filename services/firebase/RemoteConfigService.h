#pragma once
// The remote-config vocabulary: start-up and fetch states, the six value types a remote value may have,
// a boxed value, and RemoteConfigService, the component that talks to a remote-config platform.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/Component.h"
#include "framework/rx/WaitToken.h"

namespace Nimbo::RemoteConfigSystem {

enum class InitStatus { NotInit = 0, Initing = 1, InitSuccess = 2, InitFailed = 3 };
enum class FetchConfigStatus { NotFetch = 0, Fetching = 1, FetchSuccess = 2, FetchFailed = 3 };

// A value of one of the six types; empty (std::monostate) stands for a missing value.
using ConfigObject = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string>;

enum class ConfigValueType { Bool, Int, Long, Float, Double, String };

// The six supported value types: boolean, 32-bit integer, 64-bit integer, 32-bit float, 64-bit float,
// text.
class ConfigValueTypeDefine final {
public:
    ConfigValueTypeDefine() = delete;

    template <class T>
    static constexpr bool IsSupported =
        std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t> ||
        std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, std::string>;

    template <class T>
    static constexpr ConfigValueType TypeOf() {
        static_assert(IsSupported<T>,
                      "remote values are bool, int32_t, int64_t, float, double or std::string");
        if constexpr (std::is_same_v<T, bool>) return ConfigValueType::Bool;
        if constexpr (std::is_same_v<T, int32_t>) return ConfigValueType::Int;
        if constexpr (std::is_same_v<T, int64_t>) return ConfigValueType::Long;
        if constexpr (std::is_same_v<T, float>) return ConfigValueType::Float;
        if constexpr (std::is_same_v<T, double>) return ConfigValueType::Double;
        return ConfigValueType::String;
    }
    // "bool", "int", "long", "float", "double", "string".
    static std::string_view Name(ConfigValueType type);
    // The name of the held value's type ("null" when empty).
    static std::string_view NameOf(const ConfigObject& value);
};

// A remote-config platform. Main thread; tokens resolve on the main thread.
class RemoteConfigService : public engine::Component {
public:
    // Resolves true when the platform is ready to fetch.
    virtual std::shared_ptr<WaitToken<bool>> Initialize() = 0;
    // Fetches and activates the remote values; resolves true when both succeeded.
    virtual std::shared_ptr<WaitToken<bool>> FetchConfig() = 0;
    // The remote value of `configKey` as `type`, in `configValue`; false (with a zero value of the type)
    // when the platform has no such key or cannot give it as that type.
    virtual bool TryGetValue(std::string_view configKey, ConfigValueType type, ConfigObject& configValue) = 0;

    template <class T>
    bool TryGetValue(std::string_view configKey, T& configValue) {
        ConfigObject boxed;
        const bool found = TryGetValue(configKey, ConfigValueTypeDefine::TypeOf<T>(), boxed);
        configValue = std::holds_alternative<T>(boxed) ? std::get<T>(boxed) : T{};
        return found;
    }
};

}  // namespace Nimbo::RemoteConfigSystem
