/*
 * Finds the camera behind a canvas and carries world points between canvases. A move places a
 * shared helper rectangle at the point under the source canvas, reads its anchored position, and
 * applies that same position under the target canvas. The overloads that start from a rectangle or
 * a canvas all end in that one routine. Because the helper is shared, its parent and position are
 * valid only within a single move.
 */
#include "framework/extensions/CanvasExtension.h"

#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

using engine::RectTransform;
using engine::Vector3;

namespace {

engine::Ref<RectTransform>& Syncer() {
    static engine::Ref<RectTransform> syncer;
    return syncer;
}

}  // namespace

engine::Camera* CanvasExtension::GetRenderCamera(const engine::Canvas& canvas) {
    const engine::Canvas* root = canvas.RootCanvas();
    // The root canvas decides the mode, so a nested canvas gets the answer of the canvas at the
    // top.
    if (root->GetRenderMode() == engine::RenderMode::ScreenSpaceOverlay) return nullptr;
    return root->WorldCamera();
}

RectTransform& CanvasExtension::RectSyncer() {
    // Covers both a helper not made yet and one the engine has destroyed since the last call.
    if (Syncer().Get() == nullptr) {
        Syncer() = RectTransform::Create(kRectSyncerName);
        AdjustRectSyncer();
    }
    return *Syncer().Get();
}

void CanvasExtension::AdjustRectSyncer() {
    // Reads the stored reference directly; going through RectSyncer here would make it create the
    // helper, which calls back into this method.
    RectTransform* syncer = Syncer().Get();
    if (syncer == nullptr) return;
    syncer->SetPivot({0.5f, 0.5f});
    syncer->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
}

Vector3 CanvasExtension::TransformWorldPoint(RectTransform& fromCanvas, RectTransform& toCanvas,
                                             Vector3 fromWorldPoint) {
    RectTransform& syncer = RectSyncer();
    engine::Transform& t = syncer.GetTransform();
    t.SetParent(&fromCanvas.GetTransform());
    // Anchored positions are measured from the anchors and pivot, so these are centred again
    // before the offset is read.
    AdjustRectSyncer();
    t.SetPosition(fromWorldPoint);
    const Vector3 anchored = syncer.AnchoredPosition3D();
    t.SetParent(&toCanvas.GetTransform());
    // Applied after the change of parent, so the same offset now counts from the target canvas's
    // centre.
    syncer.SetAnchoredPosition3D(anchored);
    // Read before detaching, while the helper still sits under the target canvas.
    const Vector3 result = t.Position();
    t.SetParent(nullptr);
    return result;
}

Vector3 CanvasExtension::TransformWorldPoint(RectTransform& toCanvas, const RectTransform& fromRect) {
    engine::Canvas* canvas = fromRect.GetCanvas();
    if (canvas == nullptr) {
        engine::Log::Info("Cannot found canvas of this rect", engine::Ref<engine::Object>(&fromRect.Owner()));
        return Vector3::Zero();
    }
    return TransformWorldPoint(canvas->GetRectTransform(), toCanvas, fromRect.GetTransform().Position());
}

Vector3 CanvasExtension::TransformWorldPoint(engine::Canvas& toCanvas, const RectTransform& fromRect) {
    return TransformWorldPoint(toCanvas.GetRectTransform(), fromRect);
}
