#include "economy/SceneExit.h"

#include "engine/SceneLoadOperation.h"
#include "engine/Waits.h"
#include "engine/World.h"

namespace trilane {

void SceneExit::LoadHome() {
  StopCoroutine(_threadLoading);
  _threadLoading = StartCoroutine(waitLoadingScene());
}

Routine SceneExit::waitLoadingScene() {
  const auto load = world().scenes().LoadSceneAsync(kHomeScene);
  while (!load->isDone()) co_await NextFrame{};
}

}  // namespace trilane
