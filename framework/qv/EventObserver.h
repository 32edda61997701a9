#pragma once
// Qv::Observer::EventObserver<K, Arg>: a listener table, key -> callbacks, dispatched synchronously.
//
// - Identity: a registration is keyed by the callback's full identity (runtime::Callback: target object
//   and method, a function, or one closure instance), never by a hash, so two different callbacks can
//   never overwrite each other. Registering the same method of the same object twice under one key
//   leaves one registration (the later replaces the earlier in place); removing with a freshly made
//   callback of that method and object finds it. A callback without argument is wrapped but registered
//   under its own identity.
// - Dispatch calls the key's callbacks in registration order. Iteration contract: the dispatch walks the
//   list as it stood when the dispatch began; a callback removed (or replaced) during the dispatch is
//   not called afterwards in it; one added during it is first called by the next dispatch. An exception
//   from one callback is logged and the others are still called.
// - An inner list that becomes empty stays in place. Unknown keys and unknown callbacks are ignored.
// - Debug lines ("Register Key: ...", "Dispatch total_events=...") are written only while
//   Qv::Logs::Settings::ObserverLogEnable is on, as "[EventDispatcher][<LogPrefix>] <line>" (magenta);
//   the prefix is reset to empty after each line.
// No lock: main thread only; callbacks run on the dispatching thread.
#include <cstddef>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "framework/qv/Logs.h"
#include "runtime/Callback.h"

namespace Qv::Observer {

template <class K, class Arg, class Hash = std::hash<K>>
class EventObserver {
public:
    using Handler = runtime::Callback<void(Arg)>;
    using SimpleHandler = runtime::Callback<void()>;

    virtual ~EventObserver() = default;

    void AddListener(const K& key, Handler callback) {
        DebugLog("Register Key: " + KeyText(key));
        const runtime::CallbackIdentity identity = callback.Identity();
        AddByHashCode(key, identity, std::move(callback));
    }
    void AddListener(const K& key, const SimpleHandler& callback) {
        DebugLog("Register Key: " + KeyText(key));
        AddByHashCode(key, callback.Identity(), Wrap(callback));
    }
    void RemoveListener(const K& key, const Handler& callback) {
        DebugLog("UnRegister Key: " + KeyText(key));
        RemoveByHashCode(key, callback.Identity());
    }
    void RemoveListener(const K& key, const SimpleHandler& callback) {
        DebugLog("UnRegister Key: " + KeyText(key));
        RemoveByHashCode(key, callback.Identity());
    }

    // Registers `callback` under `identity` (the bus's full callback identity; the name is historical).
    void AddByHashCode(const K& key, const runtime::CallbackIdentity& identity, Handler callback) {
        if (callback.IsEmpty()) return;
        auto slot = std::make_shared<Slot>(Slot{identity, std::move(callback), true});
        std::shared_ptr<const List>& list = table_[key];
        auto next = list ? std::make_shared<List>(*list) : std::make_shared<List>();
        for (auto& existing : *next) {
            if (existing->identity == identity) {
                existing->active = false;
                existing = std::move(slot);
                list = std::move(next);
                return;
            }
        }
        next->push_back(std::move(slot));
        list = std::move(next);
    }
    void RemoveByHashCode(const K& key, const runtime::CallbackIdentity& identity) {
        auto it = table_.find(key);
        if (it == table_.end() || !it->second) return;
        const List& list = *it->second;
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i]->identity != identity) continue;
            list[i]->active = false;
            auto next = std::make_shared<List>(list);
            next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
            it->second = std::move(next);
            return;
        }
    }

    void Dispatch(const K& key, Arg value) {
        auto it = table_.find(key);
        if (it == table_.end()) {
            if (EnableDebugLog())
                DebugLog("No dispatch to send: (key:" + KeyText(key) + ", action:" + ValueText(value) + ")");
            return;
        }
        // Holding the list keeps it alive and unchanged while callbacks edit the table.
        const std::shared_ptr<const List> list = it->second;
        if (!list) return;
        if (EnableDebugLog()) {
            DebugLog("Dispatch total_events=" + std::to_string(list->size()) + ", key=" + KeyText(key) +
                     ", action=[" + ValueText(value) + "])");
        }
        for (const auto& slot : *list) {
            if (!slot->active) continue;
            try {
                slot->callback(value);
            } catch (...) {
                engine::Log::Exception(std::current_exception());
            }
        }
    }

    // Registrations under `key` (0 for an unknown key).
    size_t ListenerCount(const K& key) const {
        auto it = table_.find(key);
        return it == table_.end() || !it->second ? 0 : it->second->size();
    }
    bool HasKey(const K& key) const { return table_.count(key) != 0; }
    void Clear() {
        for (auto& [key, list] : table_)
            if (list)
                for (const auto& slot : *list) slot->active = false;
        table_.clear();
    }

    void DebugLog(std::string_view line) {
        if (!EnableDebugLog()) return;
        std::string text = "[EventDispatcher][" + logPrefix_ + "] ";
        text += line;
        Logs::Log(text, true, Logs::Color::Magenta);
        logPrefix_.clear();
    }
    static bool EnableDebugLog() { return Logs::Settings::ObserverLogEnable; }
    const std::string& LogPrefix() const { return logPrefix_; }
    void SetLogPrefix(std::string prefix) { logPrefix_ = std::move(prefix); }

protected:
    virtual std::string KeyText(const K& key) const = 0;
    virtual std::string ValueText(Arg value) const = 0;

private:
    struct Slot {
        runtime::CallbackIdentity identity;
        Handler callback;
        bool active = true;
    };
    using List = std::vector<std::shared_ptr<Slot>>;

    static Handler Wrap(const SimpleHandler& callback) {
        if (callback.IsEmpty()) return {};
        return Handler::WithIdentity(callback.Identity(), [callback](Arg) { callback(); });
    }

    std::unordered_map<K, std::shared_ptr<const List>, Hash> table_;
    std::string logPrefix_;
};

}  // namespace Qv::Observer
