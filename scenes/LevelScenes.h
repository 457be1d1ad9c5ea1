#pragma once
#include <string>

#include "core/SceneNames.h"

namespace trilane {

class GameObject;
class SceneManager;
class World;

// The two level scenes. Both read the mode, song and chart from ConstraintsProperty.
void BuildGamePlaySlash(World& world);
void BuildGamePlayArcher(World& world);
void RegisterLevelScenes(SceneManager& scenes);

// The data every scene reads (the official catalogue text, fog colours per theme, weapon
// materials, the tutorial's file name), on an object that survives scene loads. The boot
// builds it once.
GameObject* BuildGlobalData(World& world, std::string songDataAndroid = {});

}  // namespace trilane
