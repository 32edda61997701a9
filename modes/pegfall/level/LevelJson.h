#pragma once
// LevelJson: every read the level reader makes of the JSON document, in one place. The level file's
// rules of absence live here: a missing member reads as null, and null (or any value of another kind)
// reads as 0, as an empty text or list, or as an object with no keys. Numbers are never refused: a
// decimal where a whole number is expected is cut toward zero, one beyond the int range stops at its
// end, and a value that is not finite reads as 0, so no level can place a piece at infinity.
// Pure; any thread.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "runtime/Json.h"

namespace Pegfall::LevelJson {

// The member `key` of an object, or null (absent, or `node` is not an object).
const runtime::Json& Member(const runtime::Json& node, std::string_view key);
// Whether `node` is an object with the member `key` (whatever its value).
bool Has(const runtime::Json& node, std::string_view key);
// Item `index` of an array, or null (out of range, or `node` is not an array).
const runtime::Json& Item(const runtime::Json& node, size_t index);
// The items of an array; none for any other kind.
const std::vector<runtime::Json>& Items(const runtime::Json& node);

int Int(const runtime::Json& node);
float Float(const runtime::Json& node);
// The text of a string; empty for any other kind.
const std::string& Text(const runtime::Json& node);
// Every item of an array read with Int.
std::vector<int> IntList(const runtime::Json& node);

// {"x", "y"} or [x, y]; anything else is zero. z is always 0.
engine::Vector3 Vector2(const runtime::Json& node);
// {"x", "y", "z", "w"} or [x, y, z, w]; anything else is all zeros.
engine::Quaternion Quaternion(const runtime::Json& node);

}  // namespace Pegfall::LevelJson
