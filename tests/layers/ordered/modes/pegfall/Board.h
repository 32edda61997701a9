#pragma once
#include "meta/League.h"
#include "modes/pegfall/progress/Progress.h"
