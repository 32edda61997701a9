#pragma once
// FirstInstance<T>: the "first copy wins" rule of the framework's managers. The first component of class
// T to claim the slot becomes the instance; a later copy (a reloaded scene's, a second Add) destroys
// itself at once, so it never reaches its start or per-frame hooks, and never disturbs the instance.
//
//   class AdsManager : public engine::Component {
//       void OnCreate() override {
//           if (!Nimbo::FirstInstance<AdsManager>::Claim(*this, {.keepAcrossLoads = true})) return;
//           ...start-up of the one instance...
//       }
//       void OnDestroy() override { Nimbo::FirstInstance<AdsManager>::Release(*this); }
//   };
//
// The slot holds a generation-checked handle, so a destroyed instance reads as absent and a new copy may
// claim the slot again; an engine reset empties it with the rest of the world. Main thread only.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace Nimbo {

struct FirstInstanceOptions {
    // What a losing copy destroys: its whole object (default) or only its own component.
    bool destroyComponentOnly = false;
    // The winner's object root is moved to the scene kept across scene loads.
    bool keepAcrossLoads = false;
};

template <class T>
class FirstInstance {
public:
    // True when `candidate` is (now) the instance. False when another live instance holds the slot: the
    // candidate's object (or component) has then been destroyed immediately; the caller must return
    // without touching anything of the candidate's but its own members.
    static bool Claim(T& candidate, FirstInstanceOptions options = {}) {
        T* current = instance_.Get();
        if (current != nullptr && current != &candidate) {
            if (options.destroyComponentOnly) {
                engine::DestroyImmediate(static_cast<engine::Object*>(&candidate));
            } else {
                engine::DestroyImmediate(static_cast<engine::Object*>(&candidate.Owner()));
            }
            return false;
        }
        instance_ = &candidate;
        if (options.keepAcrossLoads) candidate.Owner().KeepAcrossLoads();
        return true;
    }
    // Call from the destroy hook: empties the slot only when `dying` is the instance.
    static void Release(const T& dying) {
        if (instance_.Id() == dying.Id()) instance_ = nullptr;
    }
    // The live instance, or nullptr (for immediate use; keep Ref() instead of the pointer).
    static T* Get() { return instance_.Get(); }
    static engine::Ref<T> Ref() { return instance_; }
    static bool Is(const T& candidate) { return instance_.Get() == &candidate; }

private:
    static inline engine::Ref<T> instance_;
};

}  // namespace Nimbo
