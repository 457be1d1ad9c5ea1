// The tween service's UI kinds; the targets are the UI components, so a tween ends quietly
// when its component (or the component's object) is destroyed.
#include "engine/TweenService.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace trilane {

namespace {
// With a = 0.2, b = 1 and t = 0.5 this gives 0.6.
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

// Passes Add a callable that reads the starting alpha when it runs and returns the applier for the
// steps. The start is therefore whatever the group shows at that moment, not at this call. The
// other tweens here are built the same way.
Tween& TweenService::Fade(CanvasGroup& group, float to, float duration) {
  CanvasGroup* g = &group;
  // The lambdas hold a raw pointer, so the component must also be Add's first argument, which ties
  // the tween to its lifetime.
  return Add(g, duration, [g, to]() -> Tween::Applier {
    const float from = g->alpha;
    return [g, from, to](float e) { g->alpha = Lerp(from, to, e); };
  });
}

Tween& TweenService::Fade(Graphic& graphic, float to, float duration) {
  Graphic* g = &graphic;
  return Add(g, duration, [g, to]() -> Tween::Applier {
    const float from = g->alpha();
    // Goes through alpha() and SetAlpha, whereas the group overload writes its field directly.
    return [g, from, to](float e) { g->SetAlpha(Lerp(from, to, e)); };
  });
}

Tween& TweenService::MoveAnchored(RectTransform& rect, Vector2 to, float duration) {
  RectTransform* r = &rect;
  return Add(r, duration, [r, to]() -> Tween::Applier {
    const Vector2 from = r->anchoredPosition();
    // Both axes are written at each step, so a separate X or Y tween on the same rectangle would
    // compete with this one.
    return [r, from, to](float e) { r->SetAnchoredPosition(Vector2::Lerp(from, to, e)); };
  });
}

Tween& TweenService::MoveAnchoredX(RectTransform& rect, float to, float duration) {
  RectTransform* r = &rect;
  return Add(r, duration, [r, to]() -> Tween::Applier {
    const float from = r->anchoredPosition().x;
    // Only x is captured, so the applier carries no old y to write back.
    return [r, from, to](float e) { r->SetAnchoredPositionX(Lerp(from, to, e)); };
  });
}

Tween& TweenService::MoveAnchoredY(RectTransform& rect, float to, float duration) {
  RectTransform* r = &rect;
  return Add(r, duration, [r, to]() -> Tween::Applier {
    const float from = r->anchoredPosition().y;
    return [r, from, to](float e) { r->SetAnchoredPositionY(Lerp(from, to, e)); };
  });
}

Tween& TweenService::SizeDelta(RectTransform& rect, Vector2 to, float duration) {
  RectTransform* r = &rect;
  return Add(r, duration, [r, to]() -> Tween::Applier {
    const Vector2 from = r->sizeDelta();
    return [r, from, to](float e) { r->SetSizeDelta(Vector2::Lerp(from, to, e)); };
  });
}

Tween& TweenService::FillAmount(Image& image, float to, float duration) {
  Image* i = &image;
  return Add(i, duration, [i, to]() -> Tween::Applier {
    const float from = i->fillAmount();
    return [i, from, to](float e) { i->SetFillAmount(Lerp(from, to, e)); };
  });
}

}  // namespace trilane
