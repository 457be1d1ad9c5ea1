#include "economy/CurrencyNewEff.h"

#include "engine/GameObject.h"
#include "engine/WeakRef.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"

namespace trilane {

void CurrencyNewEff::Show(const RectTransform& target, float timeFlyDiamond, float timeDelayPerFlyDiamond,
                          std::function<void()> onCallBack) {
  const Vector2 from = pointStart ? pointStart->anchoredPosition() : Vector2{};
  for (size_t j = 0; j < EffectElements.size(); ++j) {
    RectTransform* coin = EffectElements[j];
    coin->transform().localScale = _tmpVector;
    coin->gameObject().SetActive(true);
    coin->SetAnchoredPosition(from);
    const bool last = j + 1 == EffectElements.size();
    Fly(*coin, target, timeFlyDiamond)
        .SetDelay(static_cast<float>(j) * timeDelayPerFlyDiamond)
        .OnStart([this, coin, timeFlyDiamond] {
          world().tweens().Scale(coin->transform(), Vector3::one(), timeFlyDiamond);
        })
        .OnComplete([coin, last, onCallBack] {
          if (last && onCallBack) onCallBack();
          coin->gameObject().SetActive(false);
        });
  }
}

// Both ends are read every frame, in canvas units: a window resized in flight moves the
// display (hung from the top) and the start (with its own group) apart, and the coins
// still land on the display.
Tween& CurrencyNewEff::Fly(RectTransform& coin, const RectTransform& target, float seconds) {
  RectTransform* flying = &coin;
  const WeakRef<const RectTransform> start(pointStart), end(&target);
  return world().tweens().Add(flying, seconds, [flying, start, end]() -> Tween::Applier {
    const Vector2 setOff = flying->worldRect().center();
    return [flying, start, end, setOff](float e) {
      const Vector2 from = start ? start->worldRect().center() : setOff;
      const Vector2 to = end ? end->worldRect().center() : from;
      const Vector2 at = Vector2::Lerp(from, to, e);
      flying->transform().SetPosition({at.x, at.y, flying->transform().position().z});
    };
  });
}

}  // namespace trilane
