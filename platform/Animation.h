#pragma once
// Animation state machines: the engine's Animator keeps the state that renderers read.
#include "engine/Animator.h"
