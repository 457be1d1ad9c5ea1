#pragma once
// Input and screen: the per-frame input snapshot and the display facts of the World.
#include "engine/InputSnapshot.h"
#include "engine/Screen.h"
#include "engine/World.h"
