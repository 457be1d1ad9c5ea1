#pragma once
// Frame loop and timing: the World's clock and its routines are the implementation.
#include "engine/Coroutine.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/Waits.h"
#include "engine/World.h"
