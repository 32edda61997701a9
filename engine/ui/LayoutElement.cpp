/*
 * Reports a layout change when a stored value really changes or the element is switched on or off.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/ui/detail/UiSystem.h"

namespace engine {

void LayoutElement::Changed() {
    detail::UiSystem::NoteLayoutChanged();
}

void LayoutElement::OnEnable() {
    Changed();
}

void LayoutElement::OnDisable() {
    Changed();
}

}  // namespace engine
