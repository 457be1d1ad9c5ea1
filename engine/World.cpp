#include "engine/World.h"

#include <algorithm>

#include "engine/AudioClip.h"
#include "engine/Log.h"
#include "engine/ui/Canvas.h"
#include "platform/AnalyticsPlatform.h"
#include "platform/HttpLoader.h"
#include "platform/NotificationService.h"
#include "platform/Platform.h"

namespace trilane {

namespace {
World* g_current = nullptr;
// Fixed steps are counted from float frame times: a frame of exactly fixedDeltaTime must
// give one step, not none after rounding.
constexpr double kFixedStepTolerance = 1e-6;
}  // namespace

World::World() : previousCurrent_(g_current) { g_current = this; }

World::~World() {
  // An OnDestroy may create objects (a lazily found service asked for on the way out):
  // they are destroyed in turn, so no static instance is left pointing into a dead world.
  constexpr int kMaxRounds = 8;
  for (int round = 0; round < kMaxRounds && !objects_.empty(); ++round) {
    for (const auto& object : objects_)
      if (!object->parent_) Destroy(*object);
    CommitDestroys();
  }
  if (!objects_.empty()) Log::Error("Objects kept being created while the world was destroyed");
  routines_.StopEverything();
  if (g_current == this) g_current = previousCurrent_;
}

World* World::Current() { return g_current; }

void World::Step(float frameSeconds) {
  input_ = pendingInput_;
  InputSnapshot carried;  // only what lasts beyond one frame carries over
  carried.pointerHeld = pendingInput_.pointerHeld;
  carried.pointerPosition = pendingInput_.pointerPosition;
  carried.keysHeld = pendingInput_.keysHeld;
  pendingInput_ = std::move(carried);

  restfulFrame_ = false;
  AdvanceClock(frameSeconds);
  AudioOutput().Advance(std::max(frameSeconds, 0.0f));
  PollPlatform(frameSeconds);
  CanvasesFollowScreen();
  scenes_.Advance();
  RunFixedSteps();
  RunUpdates();
  routines_.ResumeDue();
  tweens_.Advance();
  RunLateUpdates();
  CommitDestroys();
}

// Transfers of the HTTP and file loader, the answers of the analytics platform that rides
// on them and the delivery of due notifications move on once per frame, on this thread,
// so their replies are seen by the frame's updates and routines. The platform's time
// limits count this frame clock.
void World::PollPlatform(float frameSeconds) {
  const Platform& platform = GetPlatform();
  platform.loader->Poll();
  platform.analytics->Poll(std::max(frameSeconds, 0.0f));
  platform.notifications->Poll();
}

// The UI trees follow a screen that changed since the last frame before anything reads
// where their elements are.
void World::CanvasesFollowScreen() {
  for (const auto& object : objects_)
    if (!object->parent() && !object->destroyPending())
      if (auto* canvas = object->GetComponent<Canvas>()) canvas->FollowScreen();
}

void World::AdvanceClock(float frameSeconds) {
  frameSeconds = std::max(frameSeconds, 0.0f);
  time_.realtimeSinceStartup += frameSeconds;
  time_.unscaledDeltaTime = std::min(frameSeconds, time_.maximumDeltaTime);
  time_.deltaTime = time_.unscaledDeltaTime * time_.timeScale;
  time_.unscaledTime += time_.unscaledDeltaTime;
  time_.time += time_.deltaTime;
  ++time_.frameCount;
}

bool World::CanRun(const Component& c) const {
  const GameObject& o = *c.gameObject_;
  return c.awoken_ && c.enabled_ && !c.destroyPending_ && !c.removed_ && o.activeInHierarchy_ && !o.destroyPending_;
}

void World::StartIfDue(Component& c) {
  if (c.started_) return;
  c.started_ = true;
  c.Start();
}

void World::RunPendingStarts() {
  std::vector<Component*> waiting;
  waiting.swap(pendingStart_);
  // One that cannot run yet (its object hidden, itself disabled) is not asked again every
  // frame: RefreshEnabled queues it again once it can run.
  for (Component* c : waiting)
    if (!c->removed_ && !c->started_ && CanRun(*c)) StartIfDue(*c);
}

void World::RunFixedSteps() {
  if (time_.fixedDeltaTime <= 0) return;
  fixedAccumulator_ += time_.deltaTime;
  while (fixedAccumulator_ + kFixedStepTolerance >= time_.fixedDeltaTime) {
    fixedAccumulator_ -= time_.fixedDeltaTime;
    RunFixedStep();
  }
}

void World::RunFixedStep() {
  const float frameDelta = time_.deltaTime;
  time_.inFixedStep = true;
  time_.deltaTime = time_.fixedDeltaTime;
  time_.fixedTime += time_.fixedDeltaTime;
  RunPendingStarts();
  const size_t count = components_.size();
  for (size_t i = 0; i < count; ++i) {
    Component& c = *components_[i];
    if (!CanRun(c)) continue;
    StartIfDue(c);
    if (CanRun(c)) c.FixedUpdate();
  }
  triggers_.Step();
  time_.deltaTime = frameDelta;
  time_.inFixedStep = false;
}

void World::RunUpdates() {
  RunPendingStarts();
  const size_t count = components_.size();  // components added now update from next frame
  for (size_t i = 0; i < count; ++i) {
    Component& c = *components_[i];
    if (!CanRun(c)) continue;
    StartIfDue(c);
    if (CanRun(c)) c.Update();
  }
}

void World::RunLateUpdates() {
  const size_t count = components_.size();
  for (size_t i = 0; i < count; ++i) {
    Component& c = *components_[i];
    if (CanRun(c) && c.started_) c.LateUpdate();
  }
}

GameObject* World::Find(std::string_view name) const {
  for (const auto& o : objects_)
    if (!o->removed_ && o->activeInHierarchy_ && o->name == name) return o.get();
  return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (!o->removed_ && o->activeInHierarchy_ && o->tag == tag) return o.get();
  return nullptr;
}

void World::DontDestroyOnLoad(GameObject& object) {
  if (object.parent_) {
    Log::Warning("DontDestroyOnLoad only works for root objects, not for '" + object.name + "'");
    return;
  }
  object.survivesSceneLoad_ = true;
}

void World::SendApplicationPause(bool paused) {
  for (size_t i = 0; i < components_.size(); ++i)
    if (components_[i]->awoken_ && !components_[i]->removed_) components_[i]->OnApplicationPause(paused);
}

void World::SendApplicationQuit() {
  for (size_t i = 0; i < components_.size(); ++i)
    if (components_[i]->awoken_ && !components_[i]->removed_) components_[i]->OnApplicationQuit();
}

}  // namespace trilane
