#pragma once
// Scenes and scene objects: the engine's World, objects, components and scene registry
// are the implementation, with the singleton bases, pools and count-ups the game shares.
#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "engine/CountUp.h"
#include "engine/GameObject.h"
#include "engine/ObjectPool.h"
#include "engine/RenderSettings.h"
#include "engine/SceneLoadOperation.h"
#include "engine/SceneManager.h"
#include "engine/Singleton.h"
#include "engine/SingletonMono.h"
#include "engine/Transform.h"
#include "engine/WeakRef.h"
#include "engine/World.h"
