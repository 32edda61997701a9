#include "engine/ui/detail/UiSystem.h"

#include <algorithm>
#include <cstring>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/camera/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine::detail {
namespace {

// Order-dependent hash: values are mixed in one after another, so swapping two children changes
// the result.
class Hasher {
public:
    void Add(uint64_t v) { h_ = (h_ ^ v) * 0x100000001b3ull; }
    void Add(float v) {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        Add(static_cast<uint64_t>(bits));
    }
    void Add(Vector2 v) {
        Add(v.x);
        Add(v.y);
    }
    // Position is left out, so a rectangle that is moved without being resized keeps its hash.
    void AddRect(const RectTransform& r) {
        Add(r.AnchorMin());
        Add(r.AnchorMax());
        Add(r.Pivot());
        Add(r.SizeDelta());
    }
    uint64_t Value() const { return h_; }

private:
    uint64_t h_ = 0xcbf29ce484222325ull;
};

template <class T>
void EraseRef(std::vector<Ref<T>>& list, const Ref<T>& ref) {
    list.erase(std::remove(list.begin(), list.end(), ref), list.end());
}

}  // namespace

UiSystem::UiSystem() {
    // Both systems live exactly as long as the engine instance, so the callback never outlives this.
    screenSubscription_ = Screen::SubscribeChanged([this] { UpdatePlacements(); });
}

UiSystem& UiSystem::Get() {
    return Engine::Instance().GetSystem<UiSystem>();
}

UiSystem* UiSystem::Find() {
    return Engine::Exists() ? Engine::Instance().FindSystem<UiSystem>() : nullptr;
}

void UiSystem::NoteLayoutChanged() {
    if (UiSystem* ui = Find()) ++ui->layoutVersion_;
}

void UiSystem::AddCanvas(Canvas& canvas) {
    const Ref<Canvas> ref(&canvas);
    // A second add is ignored and keeps the canvas's earlier place in the order.
    if (std::find(canvases_.begin(), canvases_.end(), ref) == canvases_.end()) canvases_.push_back(ref);
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    EraseRef(canvases_, Ref<Canvas>(&canvas));
}

std::vector<Canvas*> UiSystem::RootCanvases() const {
    std::vector<Canvas*> out;
    for (const Ref<Canvas>& ref : canvases_) {
        Canvas* c = ref.Get();
        if (c != nullptr && c->IsActiveAndEnabled() && c->IsRootCanvas()) out.push_back(c);
    }
    return out;
}

void UiSystem::AddLayoutController(Component& controller) {
    const Ref<Component> ref(&controller);
    for (const LayoutEntry& e : layouts_)
        if (e.controller == ref) return;
    layouts_.push_back({ref, 0});
    ++layoutVersion_;
}

void UiSystem::RemoveLayoutController(Component& controller) {
    const Ref<Component> ref(&controller);
    std::erase_if(layouts_, [&](const LayoutEntry& e) { return e.controller == ref; });
    // The removed controller has no entry left to compare, so the version bump is what makes the
    // remaining ones lay out again.
    ++layoutVersion_;
}

void UiSystem::MarkForRebuild(RectTransform& rect) {
    marked_.emplace_back(&rect);
}

uint64_t UiSystem::SignatureOf(Component& controller) {
    Hasher h;
    const RectTransform* rect = controller.GetComponent<RectTransform>();
    if (rect == nullptr) return 0;
    h.AddRect(*rect);
    // The resolved size catches a stretched rectangle whose parent was resized while its own
    // anchors and size delta stayed the same.
    h.Add(rect->GetRect().Size());
    const Transform& t = controller.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) {
        const SceneObject& child = t.Child(i)->Owner();
        // Index in the high half, generation in the low: index 3, generation 2 gives 0x300000002,
        // so a new object in a reused slot still hashes differently.
        h.Add((static_cast<uint64_t>(child.Id().index) << 32) | child.Id().generation);
        h.Add(static_cast<uint64_t>(child.ActiveSelf() ? 1 : 2));
        if (const RectTransform* r = child.GetComponent<RectTransform>()) h.AddRect(*r);
    }
    return h.Value();
}

void UiSystem::UpdatePlacements() {
    for (Canvas* root : RootCanvases()) root->UpdatePlacement();
}

void UiSystem::CanvasUpdate() {
    if (updating_) return;
    updating_ = true;
    const int width = Screen::Width();
    const int height = Screen::Height();
    // A canvas whose placement still holds needs nothing, root or not, so root-ness (a walk up the
    // hierarchy) is asked only of the others. Placing a root changes no canvas's state nor the list.
    for (size_t i = 0; i < canvases_.size(); ++i) {
        Canvas* c = canvases_[i].Get();
        if (c == nullptr || !c->IsActiveAndEnabled() || c->PlacementHolds(width, height)) continue;
        if (c->IsRootCanvas()) c->UpdatePlacement();
    }

    std::vector<Ref<RectTransform>> roots;
    const auto addRoot = [&roots](RectTransform* rect) {
        if (rect == nullptr) return;
        const Ref<RectTransform> root(&LayoutRebuilder::LayoutRoot(*rect));
        if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
    };
    const bool everything = appliedLayoutVersion_ != layoutVersion_;
    const std::vector<LayoutEntry> entries = layouts_;
    for (const LayoutEntry& e : entries) {
        Component* c = e.controller.Get();
        if (c == nullptr || !c->IsActiveAndEnabled()) continue;
        if (everything || SignatureOf(*c) != e.signature) addRoot(c->GetComponent<RectTransform>());
    }
    std::vector<Ref<RectTransform>> marked;
    marked.swap(marked_);
    for (const Ref<RectTransform>& m : marked)
        if (RectTransform* r = m.Get(); r != nullptr && r->Owner().ActiveInHierarchy()) addRoot(r);
    for (const Ref<RectTransform>& root : roots)
        if (RectTransform* r = root.Get()) LayoutRebuilder::Rebuild(*r);

    for (LayoutEntry& e : layouts_)
        if (Component* c = e.controller.Get()) e.signature = SignatureOf(*c);
    appliedLayoutVersion_ = layoutVersion_;
    updating_ = false;
}

}  // namespace engine::detail
