#pragma once
#include <vector>

#include "runtime/Low.h"
