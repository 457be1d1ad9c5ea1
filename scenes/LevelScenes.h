#pragma once
#include <string>

namespace trilane {

class GameObject;
class SceneManager;
class World;

inline constexpr char kSceneGamePlaySlash[] = "GamePlaySlash";
inline constexpr char kSceneGamePlayArcher[] = "GamePlayArcher";

// The two level scenes. Both read the mode, song and chart from ConstraintsProperty.
void BuildGamePlaySlash(World& world);
void BuildGamePlayArcher(World& world);
void RegisterLevelScenes(SceneManager& scenes);

// The data every scene reads (the official catalogue text, fog colours per theme, weapon
// materials, the tutorial's file name), on an object that survives scene loads. The boot
// builds it once.
GameObject* BuildGlobalData(World& world, std::string songDataAndroid = {});

}  // namespace trilane
