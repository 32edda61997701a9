/*
 * Makes sure the object carrying the mask has a RectTransform to supply its rectangle.
 */
#include "engine/ui/RectMask.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void RectMask::OnCreate() {
    RectTransform::Ensure(Owner());
}

}  // namespace engine
