/*
 * Pays free coins for a watched video and handles opening state and closing of the coin shop,
 * handing the screen back to the home panel.
 */
#include "economy/ShopCurrencyPanel.h"

#include "economy/CurrencyNewEff.h"
#include "economy/TopBarController.h"
#include "engine/GameObject.h"
#include "engine/WeakRef.h"
#include "engine/ui/RectTransform.h"
#include "menus/HomePanel.h"
#include "menus/RewardedVideo.h"
#include "services/SoundController.h"

namespace trilane {

// Registers the panel before hiding it, so others can reach it through `instance` while it is
// closed.
void ShopCurrencyPanel::Awake() {
  instance = this;
  gameObject().SetActive(false);
}

void ShopCurrencyPanel::OnBtnBuyFree() {
  SoundController::PlaySoundBtnClickRd();
  const WeakRef<ShopCurrencyPanel> self(this);
  WatchRewardedVideo([self] {
    // Paid before the flight, which is only for show: the coins count even if the panel is gone.
    TopBarController::AddCurrency(kFreeCurrency, true);
    if (self && self->flyTo && CurrencyNewEff::instance)
      CurrencyNewEff::instance->Show(*self->flyTo, kCoinFlySeconds, kCoinSpacingSeconds, nullptr);
  });
}

// The close button is the one menu button without the click.
void ShopCurrencyPanel::OnBtnClose() {
  if (TopBarController::instance) TopBarController::instance->OnCurrencyMain();
  gameObject().SetActive(false);
  if (HomePanel::instance) HomePanel::instance->gameObject().SetActive(true);
}

}  // namespace trilane
