#pragma once
#include "modes/merge/Board.h"
#include "shell/Flows.h"
