#pragma once
#include "engine/Component.h"

namespace trilane {

// The coin shop: free coins for a rewarded video, as often as the player likes.
class ShopCurrencyPanel : public Component {
 public:
  inline static ShopCurrencyPanel* instance = nullptr;

  static constexpr int kFreeCurrency = 20;

  void OnBtnBuyFree();
  void OnBtnClose();

 protected:
  void Awake() override;
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
};

}  // namespace trilane
