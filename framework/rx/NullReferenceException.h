#pragma once
// NullReferenceException: thrown when a value is read that does not exist yet (a wait token's result
// before the token has finished).
#include <stdexcept>
#include <string>

namespace Nimbo::RxSystem {

class NullReferenceException : public std::runtime_error {
public:
    explicit NullReferenceException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Nimbo::RxSystem
