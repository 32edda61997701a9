#pragma once
// The error the save system raises with one of its fixed texts: a wrong value type read from a node
// ("Node value is not number", ...), a cipher misuse ("Key cannot null or empty", ...), a storage misuse
// ("Không thể set changed cho node không có nodeId", ...). The texts never carry keys, passwords or save
// data.
#include <stdexcept>
#include <string>

namespace Nimbo::SaveGameSystem {

class SaveGameException : public std::runtime_error {
public:
    explicit SaveGameException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Nimbo::SaveGameSystem
