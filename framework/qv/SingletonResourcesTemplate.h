#pragma once
// Qv::SingletonResourcesTemplate<T>: a scene singleton whose Instance clones a template loaded by
// resource path "Singletons/<T>/<T>" (engine::Resources::LoadTemplate). Qv::SingletonResourcesTemplateAlive
// <T>: the same, kept across scene loads. Creation, duplicates and the latch as in ASingletonComponent.h.
// Main thread only.
#include <string>

#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "framework/qv/ASingletonComponent.h"

namespace Qv {

inline constexpr const char* kSingletonTemplateFolder = "Singletons";

template <class T>
class SingletonResourcesTemplate : public Private::ASingletonComponent<T> {
    using Base = Private::ASingletonComponent<T>;

public:
    static std::string ResourcePath() {
        return std::string(kSingletonTemplateFolder) + "/" + Base::Name() + "/" + Base::Name();
    }

    // The stored live instance; null while the latch is set; otherwise a clone of the template (its T
    // stores itself at creation). A missing template: the forced error "[SingletonMono][T] Wrong
    // resources path: <path>!" and null; a template without T: "[SingletonMono][T] Component not found
    // in object: <path>!" (the clone stays). The pointer is for immediate use.
    static T* Instance() {
        if (T* stored = Base::Stored()) return stored;
        if (Base::Destroying()) return nullptr;
        const std::string path = ResourcePath();
        engine::Ref<engine::SceneObject> original = engine::Resources::LoadTemplate(path);
        if (!original.IsAlive()) {
            Logs::LogError("[SingletonMono][" + Base::Name() + "] Wrong resources path: " + path + "!", true);
            return nullptr;
        }
        engine::Ref<engine::SceneObject> clone = engine::SceneObject::Clone(*original);
        if (!clone.IsAlive() || clone->template GetComponent<T>() == nullptr) {
            Logs::LogError(
                "[SingletonMono][" + Base::Name() + "] Component not found in object: " + path + "!", true);
        }
        return Base::Stored();
    }

protected:
    void OnAwake() override {}
};

template <class T>
class SingletonResourcesTemplateAlive : public SingletonResourcesTemplate<T> {
public:
    bool KeepAlive() const override { return true; }

protected:
    void OnAwake() override {}
};

}  // namespace Qv
