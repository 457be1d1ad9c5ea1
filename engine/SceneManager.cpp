#include "engine/SceneManager.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/World.h"

namespace trilane {

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  return Enqueue(name, std::max(framesPerLoad, 1));
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadScene(const std::string& name) { return Enqueue(name, 0); }

std::shared_ptr<SceneLoadOperation> SceneManager::Enqueue(const std::string& name, int frames) {
  auto operation = std::make_shared<SceneLoadOperation>(name);
  if (!HasScene(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it is not registered");
    operation->failed_ = true;
    operation->done_ = true;
    return operation;
  }
  queue_.push_back({operation, frames, world_.time().frameCount, 0});
  return operation;
}

void SceneManager::Advance() {
  if (queue_.empty()) return;
  Pending& pending = queue_.front();
  if (pending.requestedInFrame >= world_.time().frameCount) return;  // starts in the next frame
  ++pending.framesDone;
  pending.operation->progress_ =
      pending.frames == 0 ? 1.0f : std::min(1.0f, static_cast<float>(pending.framesDone) / pending.frames);
  if (pending.operation->progress_ < 1.0f) return;
  const Pending finished = std::move(pending);
  queue_.pop_front();
  Finish(finished);
  // The next queued load counts its frames from here.
  if (!queue_.empty()) queue_.front().requestedInFrame = world_.time().frameCount;
}

void SceneManager::Finish(const Pending& pending) {
  SceneLoadOperation& operation = *pending.operation;
  world_.UnloadSceneObjects();
  active_ = operation.sceneName_;
  const Builder builder = builders_.at(active_);
  world_.Build([&] { builder(world_); });
  operation.done_ = true;
  for (auto& action : std::exchange(operation.completed_, {})) action();
}

}  // namespace trilane
