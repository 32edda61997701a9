#pragma once
// Same rank: audio and analytics may include each other.
#include "services/analytics/Events.h"
