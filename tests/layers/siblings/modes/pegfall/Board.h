#pragma once
// A mode that reaches into another mode: the check must refuse it (what two modes share belongs in the
// shell or below).
#include "modes/merge/Board.h"
#include "shell/Flows.h"
