/*
 * Hands a new asset to the World; off the main thread it is freed instead and an empty id
 * returned.
 */
#include "engine/DataAsset.h"

#include "engine/Assert.h"
#include "engine/detail/EngineCore.h"
#include "engine/detail/MainThread.h"

namespace engine {

ObjectId DataAsset::Adopt(std::unique_ptr<DataAsset> asset) {
    if (!ENGINE_CHECK(detail::IsMainThread(), "data assets are created on the main thread")) return {};
    return detail::Core().world.AdoptAsset(std::move(asset));
}

}  // namespace engine
