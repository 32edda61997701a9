#pragma once
// A runtime header that reaches up into the engine: the check must refuse it.
#include "engine/High.h"
