#pragma once
// Within one folder and downward: the campaign progress is part of the meta layer.
#include "services/audio/Sound.h"
