#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/InputSnapshot.h"
#include "engine/Random.h"
#include "engine/RenderSettings.h"
#include "engine/RoutineScheduler.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/TriggerSystem.h"
#include "engine/TweenService.h"
#include "engine/Vector2.h"

namespace trilane {

// Owns every object, component and engine service of the running game and steps them
// one frame at a time. A frame (Step) runs, in order:
//   1. the input snapshot set with SetInput becomes this frame's input; the clock (and a
//      device without a sound card's clock, see AudioDevice::Advance) advances;
//   1b. a scene load whose progress reaches 1 is finished (see SceneManager);
//   2. fixed steps: for each whole fixedDeltaTime of scaled time accumulated, FixedUpdate
//      of every active component, then trigger-volume overlaps and OnTriggerEnter;
//   3. Update of every active component, in creation order (Start first, once);
//   4. routines whose wait is over resume;
//   5. tweens advance (completion callbacks last);
//   6. LateUpdate;
//   7. destroys requested during the frame are committed (OnDisable, OnDestroy).
// Rendering is not the World's business: the app draws after Step.
//
// One World is "current" at a time (the last one constructed that still exists); static
// game code that has no component at hand reaches it through World::Current().
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  [[nodiscard]] static World* Current();

  void SetInput(InputSnapshot input) { pendingInput_ = std::move(input); }
  void Step(float frameSeconds);

  [[nodiscard]] const InputSnapshot& input() const { return input_; }
  [[nodiscard]] Time& time() { return time_; }
  [[nodiscard]] const Time& time() const { return time_; }
  [[nodiscard]] Screen& screen() { return screen_; }
  // The game's hint to the frame loop: this frame shows little that moves (a level waiting
  // for its first tap), so half the frame rate is enough for it. It holds for the frame it
  // is given in; every frame starts without it.
  void HintRestfulFrame() { restfulFrame_ = true; }
  [[nodiscard]] bool restfulFrame() const { return restfulFrame_; }
  // Who takes the steering keys' drag (a Slash level's runner while it plays with nothing
  // over it): the window asks before it feeds the keys, with the point where their drag
  // presses, in screen pixels. With no taker the keys steer nothing.
  void SetKeySteeringTaker(std::function<bool(Vector2)> taker) { keySteeringTaker_ = std::move(taker); }
  [[nodiscard]] bool TakesKeySteering(Vector2 screenPixel) const {
    return keySteeringTaker_ && keySteeringTaker_(screenPixel);
  }
  [[nodiscard]] RenderSettings& renderSettings() { return renderSettings_; }
  [[nodiscard]] RoutineScheduler& routines() { return routines_; }
  [[nodiscard]] TweenService& tweens() { return tweens_; }
  [[nodiscard]] SceneManager& scenes() { return scenes_; }
  [[nodiscard]] Random& random() { return random_; }

  // A new, active root object (or child of `parent`).
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // Deep-copies `original` with its subtree and components as a child of `parent` (local
  // values kept), then the copies get OnCloned, Awake and OnEnable. The copy is named
  // like the original with "(Clone)" appended.
  GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
  // Runs `build` with Awake and OnEnable held back; every object it created then wakes,
  // in creation order. Scene builders run this way so that fields are set before Awake.
  void Build(const std::function<void()>& build);

  // Deferred to the end of the frame; the object and its subtree get no more updates.
  void Destroy(GameObject& object);
  void Destroy(Component& component);

  // The first active object with that name, anywhere in the hierarchy.
  [[nodiscard]] GameObject* Find(std::string_view name) const;
  [[nodiscard]] GameObject* FindWithTag(std::string_view tag) const;
  template <typename T>
  [[nodiscard]] T* FindObjectOfType(bool includeInactive = false) const;
  template <typename T>
  [[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  // Marks a root object (and so its subtree) to survive scene loads. On a child it
  // warns and does nothing, as only whole hierarchies move between scenes.
  void DontDestroyOnLoad(GameObject& object);

  void SendApplicationPause(bool paused);
  void SendApplicationQuit();
  void RequestQuit() { quitRequested_ = true; }  // the app ends its loop after this frame
  [[nodiscard]] bool quitRequested() const { return quitRequested_; }

 private:
  friend class GameObject;
  friend class Component;
  friend class SceneManager;

  void AdvanceClock(float frameSeconds);
  void PollPlatform(float frameSeconds);
  void CanvasesFollowScreen();
  void RunFixedSteps();
  void RunFixedStep();
  void RunUpdates();
  void RunLateUpdates();
  void RunPendingStarts();
  [[nodiscard]] bool CanRun(const Component& c) const;
  void StartIfDue(Component& c);

  // Lifecycle, kept in one place so every path (add, show, hide, reparent, destroy)
  // delivers the same hooks.
  void OnComponentAttached(Component& c);
  void Wake(GameObject& object);
  void RefreshEnabled(Component& c);
  void RefreshActive(GameObject& subtreeRoot);
  void CommitDestroys();
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& c);
  void Purge();
  void UnloadSceneObjects();  // every root not marked to survive, destroyed now

  GameObject* CloneSubtree(const GameObject& original, GameObject* parent, CloneMap& map);

  Time time_;
  Screen screen_;
  bool restfulFrame_ = false;
  std::function<bool(Vector2)> keySteeringTaker_;
  RenderSettings renderSettings_;
  Random random_;
  InputSnapshot input_;
  InputSnapshot pendingInput_;
  RoutineScheduler routines_{time_};
  TriggerSystem triggers_;
  SceneManager scenes_{*this};
  double fixedAccumulator_ = 0;

  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
  std::vector<Component*> components_;                // creation order, for the update passes
  std::vector<Component*> pendingStart_;  // not started and able to run (RefreshEnabled queues)
  std::vector<GameObject*> pendingDestroyObjects_;
  std::vector<Component*> pendingDestroyComponents_;
  TweenService tweens_{time_};  // after the objects: it goes first and touches none of them
  std::vector<GameObject*> building_;  // created inside Build, waiting to wake
  int buildDepth_ = 0;
  bool needsPurge_ = false;
  bool quitRequested_ = false;
  World* previousCurrent_ = nullptr;
};

template <typename T>
T* World::FindObjectOfType(bool includeInactive) const {
  for (const auto& o : objects_) {
    if (o->removed_ || (!includeInactive && !o->activeInHierarchy())) continue;
    if (T* found = o->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <typename T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> found;
  for (const auto& o : objects_) {
    if (o->removed_ || (!includeInactive && !o->activeInHierarchy())) continue;
    for (T* match : o->GetComponents<T>()) found.push_back(match);
  }
  return found;
}

}  // namespace trilane
