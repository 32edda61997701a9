#pragma once
// Data-asset singletons. T derives from the base and is default-constructible. Main thread only.
//
// Qv::SingletonAsset<T>: Instance creates a new data asset of type T on first use, calls Initialize()
//   and logs "[SingletonScriptable][T] Initialized." (force flag CoreLogEnable, green).
// Qv::SingletonResourcesAsset<T>: Instance loads the asset of type T at "Scriptable/<T>/<T>", stores a
//   copy, calls Initialize() on the copy and logs "[SingletonResourcesScriptable][T] Initialized.";
//   a missing asset logs "[SingletonResourcesScriptable][T] Wrong resources path: <path>!" through the
//   switch-controlled LogError and gives null.
// Dispose() empties the slot (the asset itself stays until the run ends) and logs "... Destroyed.".
// App quit sets the destroying latch: from then on Instance returns null. The slot holds a handle, so an
// asset destroyed by other code reads as absent.
#include <string>

#include "engine/App.h"
#include "engine/DataAsset.h"
#include "engine/Ref.h"
#include "engine/Resources.h"
#include "framework/common/RunScope.h"
#include "framework/common/TypeName.h"
#include "framework/qv/Logs.h"

namespace Qv {

namespace Private {

// The stored asset and the destroying latch of one asset singleton class, and the steps both asset
// singletons share. `tag` is the log tag ("SingletonScriptable" ...).
template <class T>
class AssetSlot {
public:
    static T* Stored() { return instance_.Get(); }
    static bool Destroying() { return destroyingRun_ != 0 && destroyingRun_ == Nimbo::CurrentRun(); }

    // Stores `asset`, calls its Initialize() through `Base` and logs "[tag][T] Initialized.".
    template <class Base>
    static T* Adopt(const engine::Ref<T>& asset, const char* tag) {
        if (!asset.IsAlive()) return nullptr;
        instance_ = asset;
        // Latch at quit, once per run (the subscription dies with the engine instance).
        if (quitRun_ != Nimbo::CurrentRun()) {
            quitRun_ = Nimbo::CurrentRun();
            (void)engine::App::SubscribeQuit([] { destroyingRun_ = Nimbo::CurrentRun(); });
        }
        static_cast<Base&>(*asset).Initialize();
        Logs::Log(std::string("[") + tag + "][" + Nimbo::ShortTypeName<T>() + "] Initialized.",
                  Logs::Settings::CoreLogEnable, Logs::Color::Green);
        return Stored();
    }
    // Empties the slot when `self` is the stored live asset and logs "[tag][T] Destroyed.".
    static void Dispose(const engine::Object& self, const char* tag) {
        if (instance_.IsNull() || instance_.Id() != self.Id() || !instance_.IsAlive()) return;
        instance_ = nullptr;
        Logs::Log(std::string("[") + tag + "][" + Nimbo::ShortTypeName<T>() + "] Destroyed.",
                  Logs::Settings::CoreLogEnable, Logs::Color::Green);
    }

private:
    static inline engine::Ref<T> instance_;
    static inline uint32_t destroyingRun_ = 0;
    static inline uint32_t quitRun_ = 0;
};

}  // namespace Private

template <class T>
class SingletonAsset : public engine::DataAsset {
    using Slot = Private::AssetSlot<T>;
    static constexpr const char* kTag = "SingletonScriptable";

public:
    // The pointer is for immediate use; null only while the latch is set.
    static T* Instance() {
        if (T* stored = Slot::Stored()) return stored;
        if (Slot::Destroying()) return nullptr;
        return Slot::template Adopt<SingletonAsset>(engine::DataAsset::Create<T>(), kTag);
    }

    virtual void Dispose() { Slot::Dispose(*this, kTag); }

protected:
    friend class Private::AssetSlot<T>;
    SingletonAsset() = default;
    SingletonAsset(const SingletonAsset&) = default;
    virtual void Initialize() {}
};

template <class T>
class SingletonResourcesAsset : public engine::DataAsset {
    using Slot = Private::AssetSlot<T>;
    static constexpr const char* kTag = "SingletonResourcesScriptable";

public:
    static std::string ResourcePath() {
        return "Scriptable/" + Nimbo::ShortTypeName<T>() + "/" + Nimbo::ShortTypeName<T>();
    }

    // The pointer is for immediate use.
    static T* Instance() {
        if (T* stored = Slot::Stored()) return stored;
        if (Slot::Destroying()) return nullptr;
        const std::string path = ResourcePath();
        engine::Ref<T> source = engine::Resources::Load<T>(path);
        if (!source.IsAlive()) {
            Logs::LogError(std::string("[") + kTag + "][" + Nimbo::ShortTypeName<T>() +
                           "] Wrong resources path: " + path + "!");
            return nullptr;
        }
        return Slot::template Adopt<SingletonResourcesAsset>(engine::DataAsset::Copy<T>(*source), kTag);
    }

    virtual void Dispose() { Slot::Dispose(*this, kTag); }

protected:
    friend class Private::AssetSlot<T>;
    SingletonResourcesAsset() = default;
    SingletonResourcesAsset(const SingletonResourcesAsset&) = default;
    virtual void Initialize() {}
    virtual void Preload() {}
};

}  // namespace Qv
