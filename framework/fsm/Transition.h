#pragma once
// Transition: a named edge of a state-machine graph, fired by its name (a trigger). A value with its
// persisted fields only; the graph gives the ids and is the only writer.
#include <cstdint>
#include <string>
#include <utility>

namespace Nimbo::FsmSystem {

class Transition {
public:
    static constexpr int64_t kEmptyId = -1;     // no state
    static constexpr int64_t kUndefinedId = 0;  // never given
    // The conventional trigger of a state that has done its work.
    static constexpr const char* kFinishedName = "finished";

    Transition() = default;

    int64_t Id() const { return id_; }
    // The state that owns the transition.
    int64_t OriginId() const { return originId_; }
    // The state it leads to; kEmptyId when it has no target.
    int64_t TargetId() const { return targetId_; }
    const std::string& Name() const { return name_; }

private:
    friend class FsmGraph;
    Transition(int64_t id, int64_t originId, int64_t targetId, std::string name)
        : id_(id), originId_(originId), targetId_(targetId), name_(std::move(name)) {}

    int64_t id_ = kUndefinedId;
    int64_t originId_ = kEmptyId;
    int64_t targetId_ = kEmptyId;
    std::string name_;
};

}  // namespace Nimbo::FsmSystem
