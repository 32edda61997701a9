#pragma once
// One folder: audio and analytics may include each other.
#include "services/analytics/Events.h"
