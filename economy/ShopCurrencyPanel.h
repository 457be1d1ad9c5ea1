#pragma once
#include "engine/Component.h"

namespace trilane {

class RectTransform;

// The coin shop: free coins for a rewarded video, as often as the player likes.
class ShopCurrencyPanel : public Component {
 public:
  inline static ShopCurrencyPanel* instance = nullptr;

  static constexpr int kFreeCurrency = 20;
  static constexpr float kCoinFlySeconds = 0.8f;
  static constexpr float kCoinSpacingSeconds = 0.1f;

  // Where the won coins fly to (the wallet on show while the shop is open), in the
  // flying coins' canvas space; none: no flight.
  RectTransform* flyTo = nullptr;

  void OnBtnBuyFree();
  void OnBtnClose();

 protected:
  void Awake() override;
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
};

}  // namespace trilane
