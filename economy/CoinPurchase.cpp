/*
 * Runs a coin purchase as one preference batch, then puts right what a failed batch leaves behind
 * outside the store.
 */
#include "economy/CoinPurchase.h"

#include "core/ConstraintsProperty.h"
#include "core/Facilities.h"
#include "core/ItemGame.h"
#include "core/StringUtility.h"
#include "economy/PanelFeedback.h"
#include "economy/TopBarController.h"
#include "platform/PreferenceStore.h"

namespace trilane {

bool CoinPurchase::Make(int price, const std::function<void()>& storeWhatIsBought) {
  // A balance equal to the price is enough: 250 coins buy a 250-coin song and leave 0.
  if (ConstraintsProperty::GetCurrency() < price) {
    PanelFeedback::Notify(StringUtility::NotifyCurrency);
    return false;
  }
  const Status stored = Prefs().Batch([&] {
    TopBarController::AddCurrency(-price, false);
    storeWhatIsBought();
  });
  if (stored) return true;
  // AddCurrency already moved the bar to the reduced balance.
  if (TopBarController* bar = TopBarController::instance; bar && bar->isActiveAndEnabled())
    bar->ChangeValueTextCurrencuNoWait(ConstraintsProperty::GetCurrency());
  return false;
}

bool CoinPurchase::UnlockSong(ItemGame& song) {
  // Copied before Make, whose callback overwrites song.type.
  const std::string locked = song.type;
  if (Make(song.currency, [&song] { song.SetType(StringUtility::TypeSongOpen); })) return true;
  song.type = locked;
  return false;
}

}  // namespace trilane
