/*
 * Routes touches and the mouse to handlers on UI objects once per frame. OnBeforeUpdate first
 * drops finished records, then takes the touches and the mouse through the same kind of steps:
 * raycast, press, release or move, and drag, with PointerDispatch making the handler calls. What a
 * pointer is over, pressing and dragging lives in its PointerEvent, kept in pointers_ between
 * frames. Handlers run in the middle of these steps and may destroy objects or switch the system
 * off, so targets are fetched again from their Ref after calls, and ReleaseAll parks records in
 * retired_ instead of freeing them.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/PointerDispatch.h"
#include "engine/ui/detail/UiWalk.h"

namespace engine {
namespace {

SceneObject* ParentOf(const SceneObject& o) {
    Transform* p = o.GetTransform().Parent();
    return p != nullptr ? &p->Owner() : nullptr;
}

bool IsAncestorOrSelf(const SceneObject& ancestor, const SceneObject& object) {
    return object.GetTransform().IsChildOf(ancestor.GetTransform());
}

// Exit/enter between the pointer's current object and `newEnter` (null: exit everything).
void HandlePointerExitAndEnter(PointerEvent& data, SceneObject* newEnter) {
    SceneObject* oldEnter = data.pointerEnter.Get();
    if (newEnter == nullptr || oldEnter == nullptr) {
        // Iterates over a copy, since an exit handler could lead to a change of data.hovered
        // during the loop.
        const std::vector<Ref<SceneObject>> hovered = data.hovered;
        for (const Ref<SceneObject>& h : hovered)
            PointerDispatch::Execute<PointerExitHandler>(h.Get(), data, &PointerExitHandler::OnPointerExit);
        data.hovered.clear();
        data.pointerEnter = nullptr;
        if (newEnter == nullptr) return;
        oldEnter = nullptr;
    }
    if (oldEnter == newEnter) return;

    // The deepest object that is an ancestor (or self) of both stays entered.
    SceneObject* common = nullptr;
    // With A and B both directly under Panel, moving from A to B makes Panel the common object: A
    // is exited, B is entered and Panel hears nothing. Moving from A to Panel itself only exits A,
    // as the chain to enter is then empty.
    if (oldEnter != nullptr) {
        for (SceneObject* o = newEnter; o != nullptr; o = ParentOf(*o)) {
            if (IsAncestorOrSelf(*o, *oldEnter)) {
                common = o;
                break;
            }
        }
        for (SceneObject* o = oldEnter; o != nullptr && o != common;) {
            const Ref<SceneObject> keep(o);
            // The parent is read before the handler runs, because the handler may destroy or move
            // this object.
            SceneObject* parent = ParentOf(*o);
            PointerDispatch::Execute<PointerExitHandler>(o, data, &PointerExitHandler::OnPointerExit);
            std::erase(data.hovered, keep);
            if (!keep.IsAlive()) break;
            o = parent;
        }
    }
    data.pointerEnter = Ref<SceneObject>(newEnter);
    std::vector<SceneObject*> chain;
    for (SceneObject* o = newEnter; o != nullptr && o != common; o = ParentOf(*o)) chain.push_back(o);
    for (SceneObject* o : chain) {
        const Ref<SceneObject> keep(o);
        if (!keep.IsAlive()) continue;
        PointerDispatch::Execute<PointerEnterHandler>(o, data, &PointerEnterHandler::OnPointerEnter);
        if (std::find(data.hovered.begin(), data.hovered.end(), keep) == data.hovered.end())
            data.hovered.push_back(keep);
    }
}

}  // namespace

namespace detail {
struct RaycastHit {
    UiHit result;
    size_t group;
};
// rays runs parallel to the walker's groups: entry i is the pointer ray for group i, or empty when
// that group has none and so cannot be hit.
struct RaycastScratch {
    UiWalker walker;
    std::vector<RaycastHit> hits;
    std::vector<std::optional<Ray>> rays;
};
}  // namespace detail

EventSystem::EventSystem() : raycast_(std::make_unique<detail::RaycastScratch>()) {}
// Defined here, where RaycastScratch is complete; the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
EventSystem::~EventSystem() = default;

EventSystem* EventSystem::Current() {
    if (!Engine::Exists()) return nullptr;
    EventSystem* system = Engine::Instance().FindSystem<EventSystem>();
    return system != nullptr && system->present_ ? system : nullptr;
}

EventSystem& EventSystem::Create() {
    EventSystem& system = Engine::Instance().GetSystem<EventSystem>();
    system.present_ = true;
    return system;
}

void EventSystem::Remove() {
    EventSystem* system = Current();
    if (system == nullptr) return;
    // Handlers called by the release still find the system through Current(), because present_ is
    // cleared only afterwards.
    system->ReleaseAll();
    system->present_ = false;
}

void EventSystem::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!enabled) ReleaseAll();
}

std::vector<UiHit> EventSystem::RaycastAll(Vector2 screenPosition) const {
    std::vector<UiHit> results;
    RaycastAll(screenPosition, results);
    return results;
}

void EventSystem::RaycastAll(Vector2 screenPosition, std::vector<UiHit>& results) const {
    results.clear();
    if (!present_ || !enabled_) return;
    // Nothing below calls game code, so the scratch storage is never in use twice at once.
    std::vector<detail::RaycastHit>& hits = raycast_->hits;
    std::vector<std::optional<Ray>>& rays = raycast_->rays;
    detail::UiWalker& walker = raycast_->walker;
    hits.clear();
    rays.clear();
    walker.Walk([&](const detail::UiNode& node, std::span<const detail::UiMask> masks) {
        if (!node.raycaster || !node.effect.blocksRaycasts || !node.graphic->RaycastTarget()) return;
        const auto& groups = walker.Groups();
        // Catches up with the groups known so far in the walk, so each group's ray is computed
        // once per raycast: with 1 ray and 3 groups, two are added.
        while (rays.size() < groups.size())
            rays.push_back(detail::GroupRay(groups[rays.size()], screenPosition));
        const std::optional<Ray>& ray = rays[node.group];
        if (!ray) return;
        const std::optional<detail::LocalHit> hit = detail::HitRectPlane(node.world, *ray);
        if (!hit || !node.rect.Contains(hit->local)) return;
        // A point outside even one enclosing mask rectangle is no hit, although the graphic itself
        // contains it.
        for (const detail::UiMask& mask : masks) {
            const std::optional<detail::LocalHit> inMask = detail::HitRectPlane(mask.world, *ray);
            if (!inMask || !mask.rect.Contains(inMask->local)) return;
        }
        const detail::SortGroup& g = groups[node.group];
        UiHit r;
        r.object = Ref<SceneObject>(&node.graphic->Owner());
        r.graphic = Ref<Graphic>(node.graphic);
        r.canvas = Ref<Canvas>(const_cast<Canvas*>(node.canvas));
        r.eventCamera = Ref<Camera>(g.camera);
        r.distance = g.overlay ? 0.0f : hit->distance;
        r.depth = node.depth;
        r.sortingLayer = g.layer;
        r.sortingOrder = g.order;
        r.worldPosition = hit->world;
        r.screenPosition = screenPosition;
        hits.push_back({r, node.group});
    });
    const auto& groups = walker.Groups();
    // Groups are distinct and depths unique within a group: a total order, no stable sort needed.
    std::sort(hits.begin(), hits.end(), [&](const detail::RaycastHit& a, const detail::RaycastHit& b) {
        // The arguments are swapped: a comes first when b's group draws below it, which puts the
        // top-most hit at the front. Within one group, the greater depth wins.
        if (a.group != b.group) return detail::DrawsBelow(groups[b.group], groups[a.group]);
        return a.result.depth > b.result.depth;
    });
    results.reserve(hits.size());
    for (detail::RaycastHit& h : hits) {
        h.result.index = static_cast<int>(results.size());
        results.push_back(h.result);
    }
}

const EventSystem::PointerState* EventSystem::Find(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

const PointerEvent* EventSystem::GetPointerData(int pointerId) const {
    const PointerState* s = Find(pointerId);
    // A record outlives its frame, so the frame check hides one that has not been processed in the
    // current frame.
    return s != nullptr && s->frame == Time::FrameCount() ? &s->data : nullptr;
}

bool EventSystem::IsPointerOverUI(int pointerId) const {
    if (!present_ || !enabled_) return false;
    if (pointerId == kMousePointerId && Input::IsMouseSimulated())
        pointerId = Input::Touches().front().fingerId;
    const PointerEvent* data = GetPointerData(pointerId);
    return data != nullptr && data->pointerCurrentRaycast.IsValid();
}

void EventSystem::OnBeforeUpdate() {
    retired_.clear();  // no handler of an earlier pass runs any more
    if (!present_ || !enabled_) return;
    const int frame = Time::FrameCount();
    // Records of pointers lifted last frame are dropped; a finger that vanished without a release (the
    // input was reset) is released without a click.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        PointerState& s = it->second;
        // The mouse record is not dropped here, since it is neither a touch nor marked released;
        // its last position and click history thus carry over to the next press.
        const bool isTouch = it->first != kMousePointerId;
        if (s.released || (isTouch && Input::FindTouch(it->first) == nullptr)) {
            if (!s.released) {
                s.data.eligibleForClick = false;
                Release(s.data, true);
            }
            it = pointers_.erase(it);
        } else {
            ++it;
        }
    }
    // Snapshot: handlers may change input state or this system during the walk.
    const std::vector<Touch> touches = Input::Touches();
    for (const Touch& touch : touches) {
        if (!present_ || !enabled_) return;
        ProcessTouch(touch, frame);
    }
    if (present_ && enabled_ && Input::MousePresent() && !Input::IsMouseSimulated()) ProcessMouse(frame);
}

// Brings one touch's record up to date, creating it on first sight, before handlers see it. A
// lifted touch is released and returns without move or drag events; its record stays until the
// next pass so that queries made in this frame still find it.
void EventSystem::ProcessTouch(const Touch& touch, int frame) {
    PointerState& s = pointers_[touch.fingerId];
    PointerEvent& data = s.data;
    data.pointerId = touch.fingerId;
    data.button = PointerButton::Left;
    data.position = touch.position;
    data.delta = touch.phase == TouchPhase::Began ? Vector2::Zero() : touch.deltaPosition;
    data.scrollDelta = Vector2::Zero();
    s.frame = frame;
    RaycastAll(touch.position, scratch_);
    data.pointerCurrentRaycast = scratch_.empty() ? UiHit{} : scratch_.front();

    const bool released = !touch.IsPressed();
    if (touch.phase == TouchPhase::Began) Press(data);
    if (released) {
        Release(data, true);
        s.released = true;
        return;
    }
    ProcessMove(data);
    ProcessDrag(data);
}

void EventSystem::ProcessMouse(int frame) {
    PointerState& s = pointers_[kMousePointerId];
    PointerEvent& data = s.data;
    const Vector2 position = Input::MousePosition();
    data.pointerId = kMousePointerId;
    data.button = PointerButton::Left;
    // The first sample has no earlier position, so its delta is zero instead of a jump from the
    // origin.
    data.delta = s.hasLastPosition ? position - s.lastPosition : Vector2::Zero();
    data.position = position;
    data.scrollDelta = Input::MouseScrollDelta();
    s.lastPosition = position;
    s.hasLastPosition = true;
    s.frame = frame;
    RaycastAll(position, scratch_);
    data.pointerCurrentRaycast = scratch_.empty() ? UiHit{} : scratch_.front();

    if (Input::GetMouseButtonDown(0)) Press(data);
    // Tested apart from the button-down case, so a press and release reported in the same frame
    // both take effect, in that order. The mouse stays over its target after a release, so nothing
    // is exited.
    if (Input::GetMouseButtonUp(0)) Release(data, false);
    ProcessMove(data);
    if (Input::GetMouseButton(0)) ProcessDrag(data);
    if (data.IsScrolling()) {
        PointerDispatch::ExecuteHierarchy<ScrollHandler>(data.pointerCurrentRaycast.object.Get(), data,
                                                        &ScrollHandler::OnScroll);
    }
}

void EventSystem::Press(PointerEvent& data) {
    SceneObject* hit = data.pointerCurrentRaycast.object.Get();
    data.eligibleForClick = true;
    data.delta = Vector2::Zero();
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    if (data.pointerEnter.Get() != hit) HandlePointerExitAndEnter(data, hit);

    hit = data.pointerCurrentRaycast.object.Get();  // a handler may have destroyed it
    SceneObject* pressed =
        PointerDispatch::ExecuteHierarchy<PointerDownHandler>(hit, data, &PointerDownHandler::OnPointerDown);
    hit = data.pointerCurrentRaycast.object.Get();
    if (pressed == nullptr) pressed = PointerDispatch::GetEventHandler<PointerClickHandler>(hit);

    const float now = Time::UnscaledNow();
    const Ref<SceneObject> pressedRef(pressed);
    // clickTime holds the previous press, so the gap is measured from press to press. Presses on
    // one object at 1.00, 1.25 and 1.60 seconds count 1, 2 and then 1 again, as 0.35 is over the
    // 0.3 limit. The IsAlive test keeps two presses on nothing from matching as equal null
    // references.
    if (pressedRef == data.lastPress && pressedRef.IsAlive() && now - data.clickTime < kDoubleClickSeconds) {
        ++data.clickCount;
    } else {
        data.clickCount = 1;
    }
    data.clickTime = now;
    data.pointerPress = pressedRef;
    data.rawPointerPress = Ref<SceneObject>(hit);

    data.pointerDrag = Ref<SceneObject>(PointerDispatch::GetEventHandler<DragHandler>(hit));
    if (SceneObject* drag = data.pointerDrag.Get())
        PointerDispatch::Execute<DragPrepareHandler>(
            drag, data, &DragPrepareHandler::OnDragPrepare);
}

// Ends a press in a fixed order: end-drag, up, click, then optional exits. The press fields are
// cleared only after the first three, so their handlers can still read them; the pressed object is
// looked up again between up and click because the up handler may have destroyed it.
void EventSystem::Release(PointerEvent& data, bool exitAll) {
    // A handler below may release every pointer (switching the system off); this one is already on its way.
    releasing_.push_back(&data);
    if (data.dragging) {
        if (SceneObject* drag = data.pointerDrag.Get())
            PointerDispatch::Execute<EndDragHandler>(drag, data, &EndDragHandler::OnEndDrag);
    }
    if (SceneObject* pressed = data.pointerPress.Get())
        PointerDispatch::Execute<PointerUpHandler>(pressed, data, &PointerUpHandler::OnPointerUp);
    SceneObject* clickHandler =
        PointerDispatch::GetEventHandler<PointerClickHandler>(data.pointerCurrentRaycast.object.Get());
    SceneObject* pressed = data.pointerPress.Get();
    if (pressed != nullptr && pressed == clickHandler && data.eligibleForClick)
        PointerDispatch::Execute<PointerClickHandler>(pressed, data, &PointerClickHandler::OnPointerClick);
    data.eligibleForClick = false;
    // Null if ProcessDrag had already let go of the press, in which case the next press starts
    // again at a click count of 1.
    data.lastPress = data.pointerPress;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.dragging = false;
    data.pointerDrag = nullptr;
    if (exitAll) HandlePointerExitAndEnter(data, nullptr);
    std::erase(releasing_, &data);
}

void EventSystem::ProcessMove(PointerEvent& data) {
    SceneObject* hit = data.pointerCurrentRaycast.object.Get();
    // The second test covers a destroyed target: pointerEnter then reads null just like hit, while
    // objects still listed in hovered are owed their exit.
    if (data.pointerEnter.Get() != hit || (hit == nullptr && !data.hovered.empty()))
        HandlePointerExitAndEnter(data, hit);
}

void EventSystem::ProcessDrag(PointerEvent& data) {
    if (!data.IsPointerMoving() || data.pointerDrag.Get() == nullptr) return;
    if (!data.dragging) {
        const float threshold = static_cast<float>(dragThreshold_);
        // Comparing squares avoids a square root. With the default threshold of 10, a move of (6,
        // 8) gives 36 + 64 = 100 and just starts the drag.
        const bool far = (data.pressPosition - data.position).SqrMagnitude() >= threshold * threshold;
        if (!data.useDragThreshold || far) {
            // Cleared even when one object handles both press and drag, so it gets up at release
            // but no click.
            data.eligibleForClick = false;
            PointerDispatch::Execute<BeginDragHandler>(data.pointerDrag.Get(), data,
                                                      &BeginDragHandler::OnBeginDrag);
            data.dragging = true;
        }
    }
    if (!data.dragging) return;
    // The pressed object gets its up event now, and clearing pointerPress keeps Release from
    // sending a second one.
    if (data.pointerPress != data.pointerDrag) {
        if (SceneObject* pressed = data.pointerPress.Get())
            PointerDispatch::Execute<PointerUpHandler>(pressed, data, &PointerUpHandler::OnPointerUp);
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    if (SceneObject* drag = data.pointerDrag.Get())
        PointerDispatch::Execute<DragHandler>(drag, data, &DragHandler::OnDrag);
}

void EventSystem::ReleaseAll() {
    // A handler running now (a click that switches input off) may be inside the routing of one of these
    // records: they stay alive until the next pass.
    retired_.emplace_back();
    std::map<int, PointerState>& pointers = retired_.back();
    // The swap empties pointers_ at once, so handlers called below find none of these records
    // through GetPointerData, while map nodes keep their addresses and references held by running
    // routing code stay valid.
    pointers.swap(pointers_);
    for (auto& [id, s] : pointers) {
        // Records already released, or in the middle of their release, are skipped so that they do
        // not get up and exit events twice.
        if (s.released || std::find(releasing_.begin(), releasing_.end(), &s.data) != releasing_.end()) continue;
        s.data.eligibleForClick = false;
        Release(s.data, true);
    }
}

}  // namespace engine
