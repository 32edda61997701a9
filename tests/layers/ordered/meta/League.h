#pragma once
#include "modes/pegfall/progress/Progress.h"
