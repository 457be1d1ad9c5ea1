/*
 * Lets the player preview, unlock and equip effects. Two states are kept apart: the highlighted
 * effect, held in _currentId and drawn by SetChoseEff(), and the equipped one, stored in the
 * preferences and marked by SetActiveEff(). The buy and select buttons act on the highlighted one,
 * store the outcome, then redraw through SetActiveEff(), which ends by highlighting that effect
 * too.
 */
#include "economy/ShopEffectPanel.h"

#include <string>

#include "content/GlobalData.h"
#include "core/Facilities.h"
#include "core/StringUtility.h"
#include "platform/PreferenceStore.h"
#include "economy/CoinPurchase.h"
#include "economy/TopBarController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Visual.h"
#include "engine/WeakRef.h"
#include "engine/ui/Text.h"
#include "menus/HomePanel.h"
#include "menus/RewardedVideo.h"
#include "services/SoundController.h"

namespace trilane {

namespace {
void Show(GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

void ShowEach(const std::vector<GameObject*>& objects, bool shown) {
  for (GameObject* object : objects) Show(object, shown);
}

// Null for an id the list does not reach; Show() ignores null, so scene lists may be shorter than
// the catalogue.
GameObject* At(const std::vector<GameObject*>& objects, int id) {
  return id >= 0 && id < static_cast<int>(objects.size()) ? objects[static_cast<size_t>(id)] : nullptr;
}

// Without GlobalData the list is empty, so range checks against it refuse every id. The empty list
// is static because a reference to it is returned.
const std::vector<ShopEffectItem>& Items() {
  static const std::vector<ShopEffectItem> none;
  return GlobalData::instance ? GlobalData::instance->shopEffectObjectAble.shopEffectData.shopEffectItems : none;
}

std::string OwnedKey(int id) { return StringUtility::PlayerPerfabsKeyEffect + std::to_string(id); }

// Effect `id` owned and equipped, stored together.
void StoreOwnedAndEquipped(int id) {
  PreferenceStore& prefs = Prefs();
  (void)prefs.Batch([&] {
    (void)prefs.SetInt(OwnedKey(id), 1);
    (void)prefs.SetInt(StringUtility::PlayerPerfabsKeyActiveEff, id);
  });
}
}  // namespace

// An effect of the open type counts as owned with no stored key; others need a stored 1. An id
// outside the catalogue is not owned.
bool ShopEffectPanel::IsOwned(int id) {
  const auto& items = Items();
  if (id < 0 || id >= static_cast<int>(items.size())) return false;
  return items[static_cast<size_t>(id)].typeItem == StringUtility::TypeSongOpen || Prefs().GetInt(OwnedKey(id), 0) == 1;
}

void ShopEffectPanel::Awake() {
  instance = this;
  gameObject().SetActive(false);
}

// Each time the shop opens it highlights the equipped effect.
void ShopEffectPanel::OnEnable() {
  if (!GlobalData::instance) return;
  RestBtn();
  SetActiveEff(GlobalData::ActiveEffectId());
}

// Hides all buttons, highlights and previews first, then shows only what belongs to `id`, so
// exactly one of the three buttons is left for a known type. Nothing is stored here, and a bad id
// leaves the display as it was.
void ShopEffectPanel::SetChoseEff(int id) {
  if (id < 0 || id >= static_cast<int>(Items().size())) {
    Log::Warning("The effects shop has no effect " + std::to_string(id));
    return;
  }
  _currentId = id;
  RestBtn();
  ResetChoseEff();
  ResetEff();
  Show(At(objChose, id), true);
  _currentEffSword = At(effectSword, id);
  _currentEffBow = At(effectBow, id);
  Show(_currentEffSword, true);
  Show(_currentEffBow, true);
  // No null test is needed: an id that passed the range check proves GlobalData exists, as Items()
  // is empty without it.
  const auto& materials = GlobalData::instance->materialsEff;
  // With fewer materials than effects, the sword keeps the material it had.
  if (meshSword && id < static_cast<int>(materials.size())) meshSword->material = materials[static_cast<size_t>(id)];

  const ShopEffectItem& item = Items()[static_cast<size_t>(id)];
  if (txtName) txtName->text = item.name;
  if (txtSelect) txtSelect->text = id == GlobalData::ActiveEffectId() ? "EQUIPPED" : "EQUIP";
  if (item.typeItem == StringUtility::TypeSongOpen) {
    Show(btnSelect, true);
  } else if (item.typeItem == StringUtility::TypeSongVideo) {
    Show(IsOwned(id) ? btnSelect : btnVideo, true);
  } else if (item.typeItem == StringUtility::TypeSongCurrency) {
    if (IsOwned(id)) {
      Show(btnSelect, true);
    } else {
      // Remembered for OnBtnBuyByCurrency(), whose button is shown only from this branch, so the
      // price belongs to the highlighted effect.
      _currentValueCurrency = item.valueCurrency;
      if (txtCurrency) txtCurrency->text = std::to_string(item.valueCurrency);
      Show(btnCurrency, true);
    }
  }
}

// Changes the display only. Equip() and the video reward store the id before calling, because
// SetChoseEff() picks "EQUIPPED" or "EQUIP" by comparing with GlobalData::ActiveEffectId().
void ShopEffectPanel::SetActiveEff(int id) {
  ResetActiveEff();
  Show(At(objActive, id), true);
  ShowLocks();
  SetChoseEff(id);
}

void ShopEffectPanel::RestBtn() {
  Show(btnVideo, false);
  Show(btnCurrency, false);
  Show(btnSelect, false);
}

// The preview effects are the home hero's own, so every one of them is hidden, also one
// the home screen showed.
void ShopEffectPanel::ResetEff() {
  ShowEach(effectSword, false);
  ShowEach(effectBow, false);
}

void ShopEffectPanel::ResetActiveEff() { ShowEach(objActive, false); }

void ShopEffectPanel::ResetChoseEff() { ShowEach(objChose, false); }

// Goes by the locks rather than the catalogue: with five locks and four effects, the fifth lock
// stays visible.
void ShopEffectPanel::ShowLocks() {
  for (int id = 0; id < static_cast<int>(objLock.size()); ++id) Show(objLock[static_cast<size_t>(id)], !IsOwned(id));
}

void ShopEffectPanel::OnBtnChose(int id) {
  SoundController::PlaySoundBtnClickRd();
  SetChoseEff(id);
}

void ShopEffectPanel::OnBtnBuyByCurrency() {
  SoundController::PlaySoundBtnClickRd();
  if (IsOwned(_currentId)) {  // nothing is bought twice
    Equip(_currentId);
    return;
  }
  const int id = _currentId;
  if (CoinPurchase::Make(_currentValueCurrency, [id] { StoreOwnedAndEquipped(id); })) SetActiveEff(id);
}

// The video unlocks the effect whose button was tapped, whatever is highlighted when the
// video ends; the reward is stored even if the shop is gone by then.
void ShopEffectPanel::OnBtnBuyByAds() {
  SoundController::PlaySoundBtnClickRd();
  const int id = _currentId;
  const WeakRef<ShopEffectPanel> self(this);
  WatchRewardedVideo([self, id] {
    StoreOwnedAndEquipped(id);
    // A closed shop is not redrawn, as that would put a preview on the hero of the home screen.
    if (self && self->gameObject().activeInHierarchy()) self->SetActiveEff(id);
  });
}

void ShopEffectPanel::OnBtnSelect() {
  SoundController::PlaySoundBtnClickRd();
  Equip(_currentId);
}

void ShopEffectPanel::Equip(int id) {
  (void)Prefs().SetInt(StringUtility::PlayerPerfabsKeyActiveEff, id);
  SetActiveEff(id);
}

// The hero takes off the last preview and wears the equipped effect again.
void ShopEffectPanel::OnBtnClose() {
  SoundController::PlaySoundBtnClickRd();
  if (TopBarController::instance) TopBarController::instance->OnCurrencyMain();
  // Has to come before SetChoseEffHome(), or it would hide the effect the hero has just put on.
  ResetEff();
  gameObject().SetActive(false);
  if (HomePanel::instance) {
    HomePanel::instance->gameObject().SetActive(true);
    HomePanel::instance->SetChoseEffHome(GlobalData::ActiveEffectId());
  }
}

}  // namespace trilane
