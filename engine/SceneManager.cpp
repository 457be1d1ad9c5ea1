/*
 * Holds at most one pending load and moves it forward on calls to Advance. Both load methods go
 * through Enqueue, which either stores the request or returns an operation already marked as
 * failed. Once progress reaches 1, Finish replaces the scene's objects and runs the completion
 * actions. The caller and the pending request share the operation, so polling it shows the
 * progress.
 */
#include "engine/SceneManager.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/World.h"

namespace trilane {

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  // The minimum of 1 keeps a zero or negative setting from giving a progress that never reaches 1
  // or a load without progress frames.
  return Enqueue(name, std::max(framesPerLoad, 1));
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadScene(const std::string& name) { return Enqueue(name, 0); }

std::shared_ptr<SceneLoadOperation> SceneManager::Refused(const std::string& name) {
  auto operation = std::make_shared<SceneLoadOperation>(name);
  operation->failed_ = true;
  operation->done_ = true;
  return operation;
}

std::shared_ptr<SceneLoadOperation> SceneManager::Enqueue(const std::string& name, int frames) {
  if (!HasScene(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it is not registered");
    return Refused(name);
  }
  if (pending_) {
    Log::Warning("Scene '" + name + "' is not loaded: the scene '" + pending_->operation->sceneName() +
                 "' is still loading");
    return Refused(name);
  }
  auto operation = std::make_shared<SceneLoadOperation>(name);
  pending_ = Pending{operation, frames, world_.time().frameCount, 0};
  return operation;
}

void SceneManager::Advance() {
  if (!pending_) return;
  Pending& pending = *pending_;
  if (pending.requestedInFrame >= world_.time().frameCount) return;  // starts in the next frame
  ++pending.framesDone;
  // With 4 frames, a load requested in frame 10 reads 0.25 in frame 11 and reaches 1 in frame 14.
  // Zero frames skips the division.
  pending.operation->progress_ =
      pending.frames == 0 ? 1.0f : std::min(1.0f, static_cast<float>(pending.framesDone) / pending.frames);
  if (pending.operation->progress_ < 1.0f) return;
  // The slot is emptied before Finish so that the builder or a completion action can request
  // another scene without being refused.
  const Pending finished = std::move(pending);
  pending_.reset();
  Finish(finished);
}

void SceneManager::Finish(const Pending& pending) {
  SceneLoadOperation& operation = *pending.operation;
  world_.UnloadSceneObjects();
  active_ = operation.sceneName_;
  // A copy keeps the running builder alive even if it registers a new one under the same name.
  const Builder builder = builders_.at(active_);
  world_.Build([&] { builder(world_); });
  // Set before the actions run, so an OnCompleted call made inside one of them runs at once
  // instead of joining a list that is no longer read.
  operation.done_ = true;
  for (auto& action : std::exchange(operation.completed_, {})) action();
}

}  // namespace trilane
