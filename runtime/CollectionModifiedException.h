#pragma once
// Raised when a collection is advanced or read through an iterator after the collection was structurally
// changed (a key added or removed, or the collection cleared) since the iterator was made.
#include <stdexcept>

namespace runtime {

class CollectionModifiedException : public std::logic_error {
public:
    CollectionModifiedException()
        : std::logic_error("Collection was modified; enumeration operation may not execute.") {}
};

}  // namespace runtime
