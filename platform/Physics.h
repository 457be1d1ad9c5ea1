#pragma once
// Trigger volumes: the engine's boxes and their enter events are the implementation.
#include "engine/Bounds.h"
#include "engine/TriggerVolume.h"
