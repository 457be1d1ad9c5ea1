/*
 * Loads the home scene in a coroutine that feeds the loading bar each frame and, if the load
 * fails, hides the bar and shows the asking panel again.
 */
#include "economy/SceneExit.h"

#include "content/LoadingPanel.h"
#include "core/SceneNames.h"
#include "engine/GameObject.h"
#include "engine/SceneLoadOperation.h"
#include "engine/Waits.h"
#include "engine/World.h"

namespace trilane {

void SceneExit::LoadHome(GameObject& from) {
  // Stored before the coroutine starts, which reads it after a failure; being weak, it may be
  // empty by then.
  _from = &from;
  StopCoroutine(_threadLoading);
  _threadLoading = StartCoroutine(waitLoadingScene());
}

Routine SceneExit::waitLoadingScene() {
  LoadingPanel* bar = LoadingPanel::instance;
  if (bar) bar->ResetTuto();
  const auto load = world().scenes().LoadSceneAsync(kSceneHome);
  if (bar) {
    bar->ActiveNormal();
    bar->gameObject().SetActive(true);
  }
  while (!load->isDone()) {
    if (LoadingPanel* shown = LoadingPanel::instance) shown->SetLoadingFill(load->progress(), kFillSeconds);
    co_await NextFrame{};
  }
  if (!load->failed()) co_return;
  co_await NextFrame{};  // the asking panel hides itself after asking
  if (bar) bar->gameObject().SetActive(false);
  if (GameObject* from = _from.Get()) from->SetActive(true);
}

}  // namespace trilane
