#pragma once
#include <vector>

#include "engine/Component.h"

namespace trilane {

class GameObject;
class Text;
class Visual;

// The effects shop: a tile per weapon effect; highlighting one previews it on the home
// hero (sword material, sword and bow glow), and the one button under the tiles unlocks it
// by currency or by a rewarded video, or equips it once owned. Closing puts the equipped
// effect back on the hero. Hidden once awake; the home screen shows it.
class ShopEffectPanel : public Component {
 public:
  inline static ShopEffectPanel* instance = nullptr;

  // The preview: the hero's model (its material is the sword's) and, per effect id, the
  // glow on its sword and on its bow.
  Visual* meshSword = nullptr;
  std::vector<GameObject*> effectSword;
  std::vector<GameObject*> effectBow;
  GameObject* btnVideo = nullptr;
  GameObject* btnCurrency = nullptr;
  GameObject* btnSelect = nullptr;
  Text* txtCurrency = nullptr;
  // Per effect id: the marker of the equipped effect, of the highlighted one, and the
  // lock badge (price or video) shown while the effect is not owned.
  std::vector<GameObject*> objActive;
  std::vector<GameObject*> objChose;
  std::vector<GameObject*> objLock;
  Text* txtName = nullptr;    // the highlighted effect's name
  Text* txtSelect = nullptr;  // the equip button's caption: "EQUIP", or "EQUIPPED" on the worn one

  void SetChoseEff(int id);
  void SetActiveEff(int id);
  void RestBtn();
  void ResetEff();
  void ResetActiveEff();
  void ResetChoseEff();

  // --- Buttons.
  void OnBtnChose(int id);  // a tile
  void OnBtnBuyByCurrency();
  void OnBtnBuyByAds();
  void OnBtnSelect();
  void OnBtnClose();

  [[nodiscard]] int currentId() const { return _currentId; }
  // Whether effect `id` is the player's: "Open", or unlocked by video or currency.
  [[nodiscard]] static bool IsOwned(int id);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }

 private:
  void ShowLocks();
  void Equip(int id);  // stores effect `id` as the equipped one and shows it so

  int _currentId = 0;
  int _currentValueCurrency = 0;
  GameObject* _currentEffSword = nullptr;
  GameObject* _currentEffBow = nullptr;
};

}  // namespace trilane
