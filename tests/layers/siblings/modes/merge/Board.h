#pragma once
#include "shell/Flows.h"
