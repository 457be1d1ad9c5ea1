#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/SceneLoadOperation.h"

namespace trilane {

class World;

// Scenes by name, each made by a builder that creates its objects. Loading is
// asynchronous: a load advances in the scene phase of each frame and, in the frame its
// progress reaches 1, every root object not marked to survive is destroyed (OnDisable,
// OnDestroy), the builder runs (inside World::Build, so fields are set before Awake), and
// the new objects wake; their Start comes before their first Update in that same frame.
// One load at a time: a load asked for while another is pending is refused (logged) and
// its operation is done at once with failed() set, so a double tap cannot load twice.
class SceneManager {
 public:
  using Builder = std::function<void(World&)>;

  explicit SceneManager(World& world) : world_(world) {}

  void Register(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }
  [[nodiscard]] bool HasScene(const std::string& name) const { return builders_.contains(name); }

  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
  // The same without the progress frames: the scene is built in the next frame.
  std::shared_ptr<SceneLoadOperation> LoadScene(const std::string& name);

  [[nodiscard]] const std::string& activeSceneName() const { return active_; }
  [[nodiscard]] bool isLoading() const { return pending_.has_value(); }

  // Frames a background load takes to reach progress 1.
  int framesPerLoad = 4;

  void Advance();  // the frame's scene phase

 private:
  struct Pending {
    std::shared_ptr<SceneLoadOperation> operation;
    int frames = 0;
    int64_t requestedInFrame = 0;
    int framesDone = 0;
  };

  std::shared_ptr<SceneLoadOperation> Enqueue(const std::string& name, int frames);
  static std::shared_ptr<SceneLoadOperation> Refused(const std::string& name);
  void Finish(const Pending& pending);

  World& world_;
  std::map<std::string, Builder> builders_;
  std::optional<Pending> pending_;
  std::string active_;
};

}  // namespace trilane
