#pragma once
// Internal: one depth-first walk over every root canvas, shared by the pointer raycast and the draw
// list. For each graphic that draws (active and enabled, every canvas above it enabled) it reports the
// graphic with its world matrix, its sort group and drawing depth, the combined canvas-group effect,
// whether its canvas takes pointer hits, and the masks above it.
#include <optional>
#include <span>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Ray.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/UiSystem.h"

namespace engine::detail {

struct SortGroup {
    const Canvas* canvas = nullptr;  // the root canvas or the nested canvas that overrides sorting
    Camera* camera = nullptr;        // drawing and event camera; null for overlay
    bool overlay = true;
    float cameraDepth = 0.0f;
    int layer = 0;
    int order = 0;
    float distance = 0.0f;  // camera groups: canvas distance along the camera's forward axis
    int sequence = 0;       // walk order
    int nextDepth = 0;
};

// True when `a` draws below `b` (see Canvas.h).
bool DrawsBelow(const SortGroup& a, const SortGroup& b);

// An affine transform (3 x 4, row-major, acting on column vectors): what UI placements compose to.
struct Affine {
    float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

    static Affine FromMatrix(const Matrix4x4& matrix);
    // The Transform's local translation * rotation * scale (its rotation is kept normalised).
    static Affine Local(const Transform& transform);
    friend Affine operator*(const Affine& a, const Affine& b);
    Vector3 Point(Vector3 p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
    }
    Vector3 Vector(Vector3 v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }
    // None when the linear part is singular (a zero scale).
    std::optional<Affine> Inverse() const;
};

struct UiMask {
    Rect rect;  // local rectangle
    Affine world;
};

struct UiNode {
    Graphic* graphic;
    Rect rect;             // the graphic's local rectangle
    const Canvas* canvas;  // nearest canvas
    size_t group;
    int depth;
    Affine world;
    CanvasGroup::Effect effect;
    bool raycaster;  // the nearest canvas has an active and enabled GraphicRaycaster
};

// Where `ray` meets the plane of a rectangle with world matrix `world`: the local point, the world
// point and the distance along the ray. None when the ray misses the plane or the matrix is degenerate.
struct LocalHit {
    Vector2 local;
    Vector3 world;
    float distance;
};
std::optional<LocalHit> HitRectPlane(const Affine& world, const Ray& ray);

// The pointer ray for a sort group at a screen point; none when the group cannot be hit there (a
// camera group outside its camera's viewport, a world group without a camera).
std::optional<Ray> GroupRay(const SortGroup& group, Vector2 screenPoint);

// The UI components of one object, found in a single pass (typeid for the engine's own final classes,
// a dynamic_cast only for components of other types, which may be graphics of the game's own).
struct UiParts {
    const RectTransform* rect = nullptr;
    const Canvas* canvas = nullptr;
    bool raycaster = false;  // an active and enabled GraphicRaycaster
    bool mask = false;       // an enabled RectMask
};
// Fills `graphics` (cleared first) with the object's active and enabled graphics in component order
// and folds its canvas groups into `effect`.
UiParts ScanUiParts(const SceneObject& object, CanvasGroup::Effect& effect, std::vector<Graphic*>& graphics);

class UiWalker {
public:
    // visit(const UiNode&, std::span<const UiMask>) for every drawn graphic, in walk order.
    template <class Visit>
    void Walk(Visit&& visit);
    const std::vector<SortGroup>& Groups() const { return groups_; }

private:
    struct Entry {
        const Transform* transform;
        Affine parentWorld;
        Vector2 parentSize;  // of the parent's rectangle (zero without one)
        CanvasGroup::Effect effect;
        size_t group;
        const Canvas* canvas;
        bool raycaster;
        size_t maskCount;
    };
    size_t AddGroup(const Canvas& canvas, const Canvas& root);

    std::vector<SortGroup> groups_;
    std::vector<UiMask> masks_;
    std::vector<Entry> stack_;
    std::vector<Graphic*> graphics_;
};

template <class Visit>
void UiWalker::Walk(Visit&& visit) {
    groups_.clear();
    UiSystem* ui = UiSystem::Find();
    if (ui == nullptr) return;
    for (Canvas* root : ui->RootCanvases()) {
        const Transform& rootTransform = root->GetTransform();
        const Transform* above = rootTransform.Parent();
        const CanvasGroup::Effect aboveEffect =
            above != nullptr ? CanvasGroup::EffectAt(above->Owner()) : CanvasGroup::Effect{};
        const RectTransform* aboveRect =
            above != nullptr ? above->Owner().GetComponent<RectTransform>() : nullptr;
        stack_.clear();
        masks_.clear();
        stack_.push_back(Entry{&rootTransform,
                               above != nullptr ? Affine::FromMatrix(above->LocalToWorldMatrix()) : Affine{},
                               aboveRect != nullptr ? aboveRect->GetRect().Size() : Vector2::Zero(),
                               aboveEffect, AddGroup(*root, *root), root, false, 0});
        while (!stack_.empty()) {
            const Entry e = stack_.back();
            stack_.pop_back();
            const SceneObject& object = e.transform->Owner();
            if (!object.ActiveInHierarchy()) continue;
            masks_.resize(e.maskCount, UiMask{Rect{}, Affine{}});
            CanvasGroup::Effect effect = e.effect;
            const UiParts parts = ScanUiParts(object, effect, graphics_);
            size_t group = e.group;
            const Canvas* canvas = e.canvas;
            bool raycaster = e.raycaster;
            if (parts.canvas != nullptr) {
                if (!parts.canvas->Enabled()) continue;
                canvas = parts.canvas;
                raycaster = parts.raycaster;
                if (parts.canvas != root && parts.canvas->OverrideSorting())
                    group = AddGroup(*parts.canvas, *root);
            }
            const Affine world = e.parentWorld * Affine::Local(*e.transform);
            Vector2 size;
            if (parts.rect != nullptr) {
                const Rect rect = parts.rect->RectForParentSize(e.parentSize);
                size = rect.Size();
                for (Graphic* graphic : graphics_) {
                    const UiNode node{graphic, rect,   canvas,   group, groups_[group].nextDepth++,
                                      world,   effect, raycaster};
                    visit(node, std::span<const UiMask>(masks_));
                }
                if (parts.mask) masks_.push_back(UiMask{rect, world});
            }
            const int children = e.transform->ChildCount();
            for (int i = children - 1; i >= 0; --i)
                stack_.push_back(Entry{e.transform->Child(i), world, size, effect, group, canvas, raycaster,
                                       masks_.size()});
        }
    }
}

}  // namespace engine::detail
