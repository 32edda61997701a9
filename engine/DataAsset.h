#pragma once
// DataAsset: base of data objects that live outside scenes (tables, settings, text assets). Created in
// code, copied, loaded by resource path (engine/Resources.h), destroyed with Destroy/DestroyImmediate;
// held through Ref<T>, which reads as dead once the asset is destroyed. Main thread only.
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/Object.h"
#include "engine/Ref.h"

namespace engine {

class DataAsset : public Object {
public:
    // A new asset of type T constructed from `args`, owned by the engine.
    template <class T, class... Args>
    [[nodiscard]] static Ref<T> Create(Args&&... args) {
        static_assert(std::is_base_of_v<DataAsset, T>,
                      "DataAsset::Create<T>: T must derive from engine::DataAsset");
        auto asset = std::make_unique<T>(std::forward<Args>(args)...);
        return Ref<T>::FromIdUnchecked(Adopt(std::move(asset)));
    }
    // A copy of `source` (copy constructor) named "<name>(Clone)".
    template <class T>
    [[nodiscard]] static Ref<T> Copy(const T& source) {
        auto asset = std::make_unique<T>(source);
        asset->SetName(source.Name() + "(Clone)");
        return Ref<T>::FromIdUnchecked(Adopt(std::move(asset)));
    }

protected:
    DataAsset() = default;
    DataAsset(const DataAsset&) = default;

private:
    static ObjectId Adopt(std::unique_ptr<DataAsset> asset);
};

}  // namespace engine
