#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Ease.h"

namespace trilane {

class Object;

// One running tween. Configure it right after creating it (the reference stays valid
// while the tween runs; do not keep it past its end):
//   world.tweens().Scale(t, {1, 1, 1}, 0.2f).SetDelay(0.1f).OnComplete([] { ... });
// Timeline: the delay runs first; then the tween starts (OnStart, then the from-values
// are read from the target), and each frame it applies the eased progress and calls
// OnUpdate. On reaching the end it applies the final value; OnComplete runs after every
// tween of the frame has advanced. If its target is destroyed it ends without callbacks.
class Tween {
 public:
  // Reads the from-values when the tween starts and returns what applies an eased progress.
  using Applier = std::function<void(float eased)>;
  using Starter = std::function<Applier()>;

  Tween(const Object* target, float duration, Starter starter, int64_t createdInFrame);

  Tween& SetDelay(float seconds) { delayLeft_ = seconds; return *this; }
  Tween& SetEase(Ease ease) { ease_ = ease; return *this; }
  Tween& SetId(std::string id) { id_ = std::move(id); return *this; }
  Tween& SetIgnoreTimeScale(bool ignore = true) { ignoreTimeScale_ = ignore; return *this; }
  Tween& OnStart(std::function<void()> f) { onStart_ = std::move(f); return *this; }
  Tween& OnUpdate(std::function<void(float eased)> f) { onUpdate_ = std::move(f); return *this; }
  Tween& OnComplete(std::function<void()> f) { onComplete_ = std::move(f); return *this; }

  [[nodiscard]] const std::string& id() const { return id_; }
  [[nodiscard]] float duration() const { return duration_; }
  [[nodiscard]] bool started() const { return started_; }
  [[nodiscard]] bool finished() const { return finished_; }
  [[nodiscard]] const Object* target() const { return target_; }

 private:
  friend class TweenService;

  [[nodiscard]] bool TargetGone() const { return hasTarget_ && life_.expired(); }

  const Object* target_;
  std::weak_ptr<const void> life_;
  bool hasTarget_;
  float duration_;
  Starter starter_;
  Applier applier_;
  int64_t createdInFrame_;
  float delayLeft_ = 0;
  float elapsed_ = 0;
  Ease ease_ = Ease::OutQuad;
  std::string id_;
  bool ignoreTimeScale_ = false;
  bool started_ = false;
  bool finished_ = false;
  bool completing_ = false;
  std::function<void()> onStart_;
  std::function<void(float)> onUpdate_;
  std::function<void()> onComplete_;
};

}  // namespace trilane
