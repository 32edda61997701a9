#pragma once
// Internal: the sorting-layer field shared by renderers, sorting groups and sprite masks.
#include <string>
#include <string_view>

#include "engine/Object.h"

namespace engine::detail {

// A layer id chosen by id or name; unknown ones log a warning naming `owner` and select "Default".
class LayerField {
public:
    int Id() const { return id_; }
    void SetId(int id, const Object& owner, std::string_view ownerKind);
    // "Default" when the layer was removed from the table.
    std::string Name() const;
    void SetName(std::string_view name, const Object& owner, std::string_view ownerKind);
    int Value() const;

private:
    int id_ = 0;
};

}  // namespace engine::detail
