#pragma once
// GraphicRaycaster: the pointer receiver of the canvas on the same object. The graphics whose nearest
// canvas is that canvas are hit by pointers only while this component is active and enabled (switching
// it off blocks a canvas's input while it stays visible). A nested canvas needs its own.
#include "engine/Component.h"

namespace engine {

class GraphicRaycaster final : public Component {};

}  // namespace engine
