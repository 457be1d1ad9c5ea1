#pragma once
// Random numbers: the engine's own seedable generator (one per World: world.random()).
#include "engine/Random.h"
