#include "scenes/GameScenes.h"

#include "engine/SceneManager.h"
#include "engine/World.h"
#include "scenes/LevelScenes.h"

namespace trilane {

void RegisterGameScenes(SceneManager& scenes) {
  scenes.Register(kSceneLoading, BuildLoadingScene);
  scenes.Register(kSceneHome, BuildHomeScene);
  RegisterLevelScenes(scenes);
}

namespace {
// A scene load shows its bar for a fifth of a second, as a phone takes to load a scene.
constexpr int kFramesPerSceneLoad = 12;
}  // namespace

void StartGame(World& world, std::string packagedCatalogue) {
  BuildGlobalData(world, std::move(packagedCatalogue));
  RegisterGameScenes(world.scenes());
  world.scenes().framesPerLoad = kFramesPerSceneLoad;
  world.scenes().LoadScene(kSceneLoading);
}

}  // namespace trilane
