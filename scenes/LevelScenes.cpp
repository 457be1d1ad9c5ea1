/*
 * Ties the name of each level scene to the function that builds it.
 */
#include "scenes/LevelScenes.h"

#include "engine/SceneManager.h"

namespace trilane {

void RegisterLevelScenes(SceneManager& scenes) {
  scenes.Register(kSceneGamePlaySlash, BuildGamePlaySlash);
  scenes.Register(kSceneGamePlayArcher, BuildGamePlayArcher);
}

}  // namespace trilane
