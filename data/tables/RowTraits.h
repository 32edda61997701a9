#pragma once
// How a table holds its rows. A plain row type (a struct) is held by shared pointer: a row found by a
// lookup stays valid while the caller holds it, even after the table's rows are replaced. A row type
// that derives from engine::DataAsset is an asset of its own, held by engine::Ref (reads as none once
// destroyed); the CSV import destroys the old row assets before it makes new ones.
//
// Either way `RowRef` reads like a pointer: `if (row) row->field`, `row == nullptr` for none.
#include <memory>
#include <type_traits>

#include "engine/DataAsset.h"
#include "engine/Object.h"
#include "engine/Ref.h"

namespace Nimbo::DataTableSystem::SoTableSystem {

template <class TRow>
struct RowTraits {
    static constexpr bool kIsAsset = std::is_base_of_v<engine::DataAsset, TRow>;
    static_assert(kIsAsset || !std::is_base_of_v<engine::Object, TRow>,
                  "a row type is a plain struct or a data asset, never a scene object or component");
    static_assert(std::is_default_constructible_v<TRow>, "a row type must be default-constructible");

    using RowRef = std::conditional_t<kIsAsset, engine::Ref<TRow>, std::shared_ptr<TRow>>;

    // A new row with the row type's defaults.
    static RowRef Create() {
        if constexpr (kIsAsset) {
            return engine::DataAsset::Create<TRow>();
        } else {
            return std::make_shared<TRow>();
        }
    }
    // The row, or nullptr for none (or a destroyed row asset).
    static TRow* Get(const RowRef& row) {
        if constexpr (kIsAsset) {
            return row.Get();
        } else {
            return row.get();
        }
    }
    // A copy for a copied table: plain rows are copied, row assets are shared (they are assets of their
    // own).
    static RowRef CopyOf(const RowRef& row) {
        if constexpr (kIsAsset) {
            return row;
        } else {
            return row ? std::make_shared<TRow>(*row) : RowRef{};
        }
    }
    static void Destroy(const RowRef& row) {
        if constexpr (kIsAsset) engine::DestroyImmediate(row);
    }
};

}  // namespace Nimbo::DataTableSystem::SoTableSystem
