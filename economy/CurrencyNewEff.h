#pragma once
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace trilane {

class RectTransform;
class Tween;

// Coins that fly from one point of the screen to a currency display, one after another;
// the same coins serve every call, however much was won.
class CurrencyNewEff : public Component {
 public:
  inline static CurrencyNewEff* instance = nullptr;

  std::vector<RectTransform*> EffectElements;  // the coins, in flying order
  RectTransform* pointStart = nullptr;         // where every coin sets off
  Vector3 _tmpVector{0.5f, 0.5f, 0.5f};        // a coin's size as it sets off

  // Each coin leaves `timeDelayPerFlyDiamond` after the one before and flies for
  // `timeFlyDiamond` to the middle of `target` wherever it stands meanwhile, growing to
  // full size on the way; `onCallBack` runs when the last one lands.
  void Show(const RectTransform& target, float timeFlyDiamond, float timeDelayPerFlyDiamond,
            std::function<void()> onCallBack);

 protected:
  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }

 private:
  // A coin's flight from the start to the middle of `target`.
  Tween& Fly(RectTransform& coin, const RectTransform& target, float seconds);
};

}  // namespace trilane
