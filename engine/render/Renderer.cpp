/*
 * Manages a renderer's material as a shared reference plus an optional private copy, made on first
 * request, which takes precedence until it is destroyed.
 */
#include "engine/render/Renderer.h"

#include "engine/SceneObject.h"

namespace engine {

Renderer::Renderer(const Renderer& other)
    : Component(other), layer_(other.layer_), order_(other.order_), shared_(other.shared_) {
    if (other.instance_) instance_ = DataAsset::Copy(*other.instance_);
}

Bounds Renderer::WorldBounds() const {
    return Bounds(GetTransform().Position(), Vector3::Zero());
}

void Renderer::SetSharedMaterial(Ref<Material> material) {
    // The old copy has to go, since ActiveMaterial prefers it and would keep hiding the new shared
    // material.
    DestroyImmediate(instance_);
    instance_ = nullptr;
    shared_ = std::move(material);
}

Ref<Material> Renderer::MaterialInstance() {
    if (instance_) return instance_;
    instance_ = shared_ ? DataAsset::Copy(*shared_) : DataAsset::Create<Material>("Default-Material");
    return instance_;
}

Ref<Material> Renderer::ActiveMaterial() const {
    return instance_ ? instance_ : shared_;
}

void Renderer::OnDestroy() {
    DestroyImmediate(instance_);
    instance_ = nullptr;
}

}  // namespace engine
