#pragma once
#include "engine/High.h"
