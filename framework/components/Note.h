#pragma once
// Note: a designer's text note on a scene object. No behaviour.
#include <string>
#include <utility>

#include "engine/Component.h"

namespace Nimbo::Utilities::NoteSystem {

class Note final : public engine::Component {
public:
    Note() = default;
    explicit Note(std::string text) : content(std::move(text)) {}

    std::string content;
    bool editing = false;
};

}  // namespace Nimbo::Utilities::NoteSystem
