#pragma once
// PoolException: misuse of the keyed pools ("Pool id cannot null", "Storage already exists!", ...),
// thrown to the caller.
#include <stdexcept>
#include <string>

namespace Nimbo::PoolSystem {

class PoolException : public std::runtime_error {
public:
    explicit PoolException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Nimbo::PoolSystem
