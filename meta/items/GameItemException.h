#pragma once
// GameItemException: the errors of the item system raised to callers (an undefined or unsupported amount
// type or round type, an amount object of another representation, an item id without a table row, an
// unknown data handler class). Arithmetic failures of the number kinds themselves surface as
// runtime::ArithmeticException (overflow, division by zero) instead.
#include <stdexcept>
#include <string>

namespace GameItemSystem {

class GameItemException : public std::runtime_error {
public:
    explicit GameItemException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace GameItemSystem
