#pragma once
// Helper: a log pass-through. The forms with a context object write to the engine log at their level;
// the forms without one, except the item list, write nothing (they stay as call sites' switch-offs).
// Any thread (the engine log accepts any thread).
#include <concepts>
#include <cstddef>
#include <exception>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "runtime/CompositeFormat.h"

class Helper {
public:
    // One item of Log's list: its default text, or nothing for a null item.
    class Item {
    public:
        Item(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
        template <class T>
        requires(!std::is_same_v<T, std::nullptr_t> && std::is_constructible_v<runtime::FormatArg, const T&>)
            Item(const T& value)
            : text_(runtime::FormatArg(value).Format({})) {}  // NOLINT(google-explicit-constructor)
        const std::string& Text() const { return text_; }

    private:
        std::string text_;
    };

    Helper() = default;

    // Every item's text followed by a tab, as one information line.
    static void Log(std::initializer_list<Item> message);

    static void Log(std::string_view message, engine::Ref<engine::Object> context) {
        engine::Log::Info(message, context);
    }
    static void LogWarning(std::string_view message, engine::Ref<engine::Object> context) {
        engine::Log::Warning(message, context);
    }
    static void LogError(std::string_view message, engine::Ref<engine::Object> context) {
        engine::Log::Error(message, context);
    }
    template <class... Args>
    static void LogFormat(engine::Ref<engine::Object> context, std::string_view format, const Args&... args) {
        engine::Log::Info(runtime::Format(format, args...), context);
    }
    template <class... Args>
    static void LogWarningFormat(engine::Ref<engine::Object> context, std::string_view format,
                                 const Args&... args) {
        engine::Log::Warning(runtime::Format(format, args...), context);
    }
    template <class... Args>
    static void LogErrorFormat(engine::Ref<engine::Object> context, std::string_view format,
                               const Args&... args) {
        engine::Log::Error(runtime::Format(format, args...), context);
    }
    static void LogException(const std::exception& exception, engine::Ref<engine::Object> context) {
        engine::Log::Exception(exception, context);
    }

    // Switched off: these write nothing.
    // Exactly a bool, so that an object pointer as second argument reaches the context form.
    template <class B>
    requires std::same_as<B, bool>
    static void Log(std::string_view /*message*/, B /*ifSerialize*/) {}
    static void LogWarning(std::string_view /*message*/) {}
    static void LogError(std::string_view /*message*/) {}
    template <class... Args>
    static void LogFormat(std::string_view /*format*/, const Args&... /*args*/) {}
    template <class... Args>
    static void LogWarningFormat(std::string_view /*format*/, const Args&... /*args*/) {}
    template <class... Args>
    static void LogErrorFormat(std::string_view /*format*/, const Args&... /*args*/) {}
    static void LogException(const std::exception& /*exception*/) {}
};
