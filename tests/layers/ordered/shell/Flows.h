#pragma once
// The shell stands on the meta layer.
#include "meta/League.h"
