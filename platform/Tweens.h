#pragma once
// The tweening facility: the engine's tween service is the implementation.
#include "engine/CatmullRomPath.h"
#include "engine/Ease.h"
#include "engine/Tween.h"
#include "engine/TweenService.h"
