/*
 * Plays the coin flight with the engine's tweens: Show puts the coins at the start point together
 * and gives each the same move, delayed by its index. With 0.1 s between coins, the third leaves
 * at 0.2 s.
 */
#include "economy/CurrencyNewEff.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"

namespace trilane {

void CurrencyNewEff::Show(Vector2 toTransform, float timeFlyDiamond, float timeDelayPerFlyDiamond,
                          std::function<void()> onCallBack) {
  TweenService& tweens = world().tweens();
  const Vector2 from = pointStart ? pointStart->anchoredPosition() : Vector2{};
  for (size_t j = 0; j < EffectElements.size(); ++j) {
    RectTransform* coin = EffectElements[j];
    coin->transform().localScale = _tmpVector;
    coin->gameObject().SetActive(true);
    coin->SetAnchoredPosition(from);
    const bool last = j + 1 == EffectElements.size();
    tweens.MoveAnchored(*coin, toTransform, timeFlyDiamond)
        .SetDelay(static_cast<float>(j) * timeDelayPerFlyDiamond)
        .OnStart([this, coin, timeFlyDiamond] {
          world().tweens().Scale(coin->transform(), Vector3::one(), timeFlyDiamond);
        })
        .OnComplete([coin, last, onCallBack] {
          // The callback hangs on the last coin's landing and runs before that coin is hidden;
          // with no coins in the list it does not run.
          if (last && onCallBack) onCallBack();
          coin->gameObject().SetActive(false);
        });
  }
}

}  // namespace trilane
