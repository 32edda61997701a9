#pragma once
// IPoolMaintainable: what the pool registry asks of every pool (both item kinds) after scene loads and
// when all pools are disposed.
namespace Nimbo::PoolSystem {

class IPoolMaintainable {
public:
    virtual ~IPoolMaintainable() = default;
    // Whether the pool's model no longer exists.
    virtual bool IsModelNull() const = 0;
    // Drops every destroyed item from both lists.
    virtual void CheckAndRemoveAllNullObject() = 0;
    virtual void Dispose() = 0;
};

}  // namespace Nimbo::PoolSystem
