#pragma once
#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Routine.h"

namespace trilane {

class GameObject;
class Text;

// The coin balance at the top of the menus, and the one way the wallet changes. It has two
// displays: the main one over the home screen and a secondary one while a shop is open;
// both always show the same number. Whenever the bar is shown it reads the wallet again, so
// a change made while it was hidden (or in a scene without a bar) shows when it reappears.
class TopBarController : public Component {
 public:
  inline static TopBarController* instance = nullptr;

  GameObject* mainCurrency = nullptr;
  Text* txtCurrency = nullptr;
  GameObject* subCurrency = nullptr;
  Text* txtCurrencySub = nullptr;

  // Adds `value` (negative to spend) to the wallet and stores the new total at once, with
  // or without a live top bar. The wallet stays within 0 and the largest int. With isWait
  // the displays count from the old balance to the new one over min(|value| x 0.1, 0.5) s,
  // else they jump to it.
  static void AddCurrency(int value, bool isWait);

  void ChangeValueTextCurrencuNoWait(int value);
  void ChangeValueTextCurrency(int startValue, int endValue, float timeCoutDown);
  Routine ShowTextCurrency(int startValue, int endValue, float time);

  void OnCurrencyMain();  // the shops close: the main display is back
  void OnSubCurrency();   // a shop opens: the secondary display

  static constexpr float kSecondsPerCoin = 0.1f;
  static constexpr float kLongestCount = 0.5f;

 protected:
  void Awake() override { instance = this; }
  void OnEnable() override;
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }

 private:
  // `balance` + `value`, kept within 0 and the largest int.
  [[nodiscard]] static int ClampedBalance(int balance, int value);
  void ShowValue(int value);

  Coroutine _threadShowTextCurrency;
  int _value = 0;  // the number the count-up shows now
};

}  // namespace trilane
