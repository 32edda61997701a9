#pragma once
#include "engine/Other.h"
#include "runtime/Low.h"
