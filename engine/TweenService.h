#pragma once
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Tween.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace trilane {

class AudioSource;
class CanvasGroup;
class Graphic;
class Image;
class Object;
class RectTransform;
class Transform;
struct Time;

// The World's tweens. Each drives a value on a target through a setter; the target's
// life is watched so a tween of a destroyed object ends quietly. The transform, value and
// audio-volume tweens live here, the UI ones in engine/ui/TweenServiceUI.cpp; other kinds
// are built on Add() next to the types they drive.
class TweenService {
 public:
  explicit TweenService(const Time& time) : time_(time) {}
  TweenService(const TweenService&) = delete;
  TweenService& operator=(const TweenService&) = delete;

  // The general form: `starter` runs when the tween starts (after its delay), reads the
  // from-values and returns the setter for an eased progress in [0, 1]. `target` may be
  // null for a tween that drives no object.
  Tween& Add(const Object* target, float duration, Tween::Starter starter);

  // A float from `from` to `to`, handed to `setter` every frame.
  Tween& Value(const Object* target, float from, float to, float duration, std::function<void(float)> setter);
  Tween& Scale(Transform& transform, Vector3 to, float duration);
  Tween& Move(Transform& transform, Vector3 worldTo, float duration);
  Tween& MoveLocal(Transform& transform, Vector3 localTo, float duration);
  // Turns from the current rotation to one whose forward points at `worldTarget`.
  Tween& LookAt(Transform& transform, Vector3 worldTarget, float duration);
  // Moves along a Catmull-Rom spline through `points` (sampled `samplesPerSegment` times
  // per segment, walked at constant speed). With lookAhead >= 0 the transform turns each
  // step to face the path point lookAhead path-lengths ahead (clamped to the end).
  Tween& Path(Transform& transform, std::vector<Vector3> points, float duration, float lookAhead = -1,
              int samplesPerSegment = 10);

  // UI: the alpha of a fade group or of an image's or label's colour; the anchored position
  // (both axes or one, the other left free for other tweens); the size delta; the fill
  // amount. UI scale is Scale on the element's transform.
  Tween& Fade(CanvasGroup& group, float to, float duration);
  Tween& Fade(Graphic& graphic, float to, float duration);
  Tween& MoveAnchored(RectTransform& rect, Vector2 to, float duration);
  Tween& MoveAnchoredX(RectTransform& rect, float to, float duration);
  Tween& MoveAnchoredY(RectTransform& rect, float to, float duration);
  Tween& SizeDelta(RectTransform& rect, Vector2 to, float duration);
  Tween& FillAmount(Image& image, float to, float duration);

  // The source's volume from where it is to `to`.
  Tween& Volume(AudioSource& source, float to, float duration);

  // Ends every tween with this id without applying its end or calling OnComplete.
  void Kill(std::string_view id);
  void KillTweensOf(const Object& target);
  [[nodiscard]] bool IsTweening(std::string_view id) const;
  [[nodiscard]] bool IsTweening(const Object& target) const;
  [[nodiscard]] int runningCount() const;

  void Advance();  // the frame's tween phase

 private:
  void Run(Tween& tween, float dt, std::vector<Tween*>& completed);

  const Time& time_;
  std::vector<std::unique_ptr<Tween>> tweens_;
};

}  // namespace trilane
