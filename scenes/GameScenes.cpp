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

void StartGame(World& world, std::string packagedCatalogue) {
  BuildGlobalData(world, std::move(packagedCatalogue));
  RegisterGameScenes(world.scenes());
  world.scenes().LoadScene(kSceneLoading);
}

}  // namespace trilane
