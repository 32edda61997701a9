#pragma once
// A mode includes its own folder, the shell and everything below it.
#include "meta/campaign/Progress.h"
#include "modes/pegfall/Pieces.h"
#include "shell/Flows.h"
