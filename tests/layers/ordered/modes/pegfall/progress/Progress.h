#pragma once
// The campaign progress sits below the meta layer, the rest of its mode above it.
#include "services/audio/Sound.h"
