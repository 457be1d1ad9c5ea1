/*
 * Keeps the list of tweens and moves them on once per frame. The factory methods wrap a target in
 * a starter; Run calls it once the delay is over to capture the from-values, then calls the
 * applier it returned on each frame. Kills and endings only set flags, so callbacks may add or
 * kill tweens while Advance walks the list, and the sweep at its end erases the finished ones.
 */
#include "engine/TweenService.h"

#include <algorithm>

#include "engine/AudioSource.h"
#include "engine/CatmullRomPath.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace trilane {

Tween& TweenService::Add(const Object* target, float duration, Tween::Starter starter) {
  // Each tween has its own allocation, so references handed out earlier stay valid when the vector
  // grows. The frame stamp makes Advance skip it until a later frame.
  tweens_.push_back(std::make_unique<Tween>(target, duration, std::move(starter), time_.frameCount));
  return *tweens_.back();
}

Tween& TweenService::Value(const Object* target, float from, float to, float duration,
                           std::function<void(float)> setter) {
  return Add(target, duration, [from, to, setter = std::move(setter)]() -> Tween::Applier {
    return [from, to, setter](float e) { setter(from + (to - from) * e); };
  });
}

Tween& TweenService::Scale(Transform& transform, Vector3 to, float duration) {
  Transform* t = &transform;
  return Add(&transform.gameObject(), duration, [t, to]() -> Tween::Applier {
    const Vector3 from = t->localScale;
    return [t, from, to](float e) { t->localScale = Vector3::Lerp(from, to, e); };
  });
}

Tween& TweenService::Move(Transform& transform, Vector3 worldTo, float duration) {
  Transform* t = &transform;
  // The start is read in world space after the delay, so movement during the delay is not undone.
  return Add(&transform.gameObject(), duration, [t, worldTo]() -> Tween::Applier {
    const Vector3 from = t->position();
    return [t, from, worldTo](float e) { t->SetPosition(Vector3::Lerp(from, worldTo, e)); };
  });
}

Tween& TweenService::MoveLocal(Transform& transform, Vector3 localTo, float duration) {
  Transform* t = &transform;
  return Add(&transform.gameObject(), duration, [t, localTo]() -> Tween::Applier {
    const Vector3 from = t->localPosition;
    return [t, from, localTo](float e) { t->localPosition = Vector3::Lerp(from, localTo, e); };
  });
}

Tween& TweenService::LookAt(Transform& transform, Vector3 worldTarget, float duration) {
  Transform* t = &transform;
  return Add(&transform.gameObject(), duration, [t, worldTarget]() -> Tween::Applier {
    const Quaternion from = t->rotation();
    const Vector3 direction = worldTarget - t->position();
    // With the target closer than about 1e-6 there is no direction to face, so the rotation stays.
    // The goal is fixed here: later movement of the transform does not change it.
    const Quaternion to = direction.sqrMagnitude() > 1e-12f ? Quaternion::LookRotation(direction) : from;
    return [t, from, to](float e) { t->SetRotation(Quaternion::Slerp(from, to, e)); };
  });
}

Tween& TweenService::Path(Transform& transform, std::vector<Vector3> points, float duration, float lookAhead,
                          int samplesPerSegment) {
  Transform* t = &transform;
  // The points are taken now: callers may reuse their array for the next path.
  auto path = std::make_shared<const CatmullRomPath>(std::move(points), samplesPerSegment);
  // No from-value is read, so the transform jumps to the path's start. The shared pointer lets
  // copies of the closures use one sampled path.
  return Add(&transform.gameObject(), duration, [t, path, lookAhead]() -> Tween::Applier {
    return [t, path, lookAhead](float e) {
      t->SetPosition(path->PointAt(e));
      // Near the end the look point is clamped: at 0.95 with a lookAhead of 0.1 it is 1, not 1.05.
      if (lookAhead >= 0) t->LookAt(path->PointAt(std::min(e + lookAhead, 1.0f)));
    };
  });
}

Tween& TweenService::Volume(AudioSource& source, float to, float duration) {
  AudioSource* s = &source;
  // The target is the source itself, not its game object, so KillTweensOf and IsTweening find this
  // tween only through the source.
  return Add(&source, duration, [s, to]() -> Tween::Applier {
    const float from = s->volume();
    return [s, from, to](float e) { s->SetVolume(from + (to - from) * e); };
  });
}

void TweenService::Kill(std::string_view id) {
  for (const auto& tween : tweens_)
    if (tween->id_ == id) {
      tween->finished_ = true;
      // Cancels an OnComplete still waiting in this frame's completion list.
      tween->completing_ = false;
    }
}

void TweenService::KillTweensOf(const Object& target) {
  for (const auto& tween : tweens_)
    if (tween->target_ == &target) {
      tween->finished_ = true;
      tween->completing_ = false;
    }
}

bool TweenService::IsTweening(std::string_view id) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& t) { return !t->finished_ && t->id_ == id; });
}

bool TweenService::IsTweening(const Object& target) const {
  // The life check matters because a new object can get the address of a destroyed one whose tween
  // has not been swept yet.
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [&](const auto& t) { return !t->finished_ && t->target_ == &target && !t->TargetGone(); });
}

int TweenService::runningCount() const {
  return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->finished_; }));
}

void TweenService::Run(Tween& tween, float dt, std::vector<Tween*>& completed) {
  if (tween.TargetGone()) {
    tween.finished_ = true;
    return;
  }
  if (!tween.started_) {
    // The delay consumes time first; whatever is left of the frame drives the tween.
    tween.delayLeft_ -= dt;
    if (tween.delayLeft_ > 0) return;
    // With 0.02 s of delay left and a 0.05 s frame, the remaining 0.03 s drives the tween.
    dt = -tween.delayLeft_;
    tween.delayLeft_ = 0;
    tween.started_ = true;
    if (tween.onStart_) tween.onStart_();
    if (tween.finished_ || tween.TargetGone()) return;  // killed from its own OnStart
    tween.applier_ = tween.starter_();
  }
  tween.elapsed_ += dt;
  // A duration of zero or less finishes on the first run and avoids the division.
  const float progress = tween.duration_ > 0 ? std::min(tween.elapsed_ / tween.duration_, 1.0f) : 1.0f;
  const float eased = progress >= 1 ? 1.0f : EaseValue(tween.ease_, progress);
  tween.applier_(eased);
  if (tween.onUpdate_) tween.onUpdate_(eased);
  // The setter or OnUpdate may have killed the tween, which must then not complete.
  if (progress >= 1 && !tween.finished_) {
    tween.finished_ = true;
    tween.completing_ = true;
    completed.push_back(&tween);
  }
}

void TweenService::Advance() {
  std::vector<Tween*> completed;
  // The bound also keeps the loop off tweens appended by callbacks; they stay in the list for the
  // next frame.
  const size_t count = tweens_.size();  // tweens made during this phase start next frame
  for (size_t i = 0; i < count; ++i) {
    Tween& tween = *tweens_[i];
    if (tween.finished_ || tween.createdInFrame_ >= time_.frameCount) continue;
    Run(tween, tween.ignoreTimeScale_ ? time_.unscaledDeltaTime : time_.deltaTime, completed);
  }
  for (Tween* tween : completed) {
    if (!tween->completing_) continue;  // killed by an earlier completion
    tween->completing_ = false;
    if (tween->onComplete_) tween->onComplete_();
  }
  std::erase_if(tweens_, [](const auto& t) { return t->finished_ && !t->completing_; });
}

}  // namespace trilane
