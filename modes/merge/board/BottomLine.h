#pragma once
// BottomLine: marks the box floor. A dropped ball that touches it lands.
#include "engine/Component.h"

class BottomLine final : public engine::Component {};
