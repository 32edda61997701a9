#pragma once
#include "meta/campaign/Progress.h"
