/*
 * Writes the wallet first and treats the display as a follower of it. AddCurrency stores the new
 * total, then either jumps both texts to it or starts a coroutine that counts towards it. One
 * coroutine handle is shared, so a newer change stops the count in progress.
 */
#include "economy/TopBarController.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/ConstraintsProperty.h"
#include "engine/CountUp.h"
#include "engine/GameObject.h"
#include "engine/Waits.h"
#include "engine/World.h"
#include "engine/ui/Text.h"

namespace trilane {

void TopBarController::AddCurrency(int value, bool isWait) {
  const int balance = ConstraintsProperty::GetCurrency() + value;
  ConstraintsProperty::SetCurrency(balance);
  TopBarController* bar = instance;
  // A hidden bar runs no count-up; it reads the wallet when it is shown again.
  if (!bar || !bar->isActiveAndEnabled()) return;
  if (isWait) {
    // Three coins count for 0.3 s; twenty would take 2 s and are cut to 0.5 s. The absolute value
    // gives spending the same timing.
    const float seconds = std::min(static_cast<float>(std::abs(value)) * kSecondsPerCoin, kLongestCount);
    bar->ChangeValueTextCurrency(balance - value, balance, seconds);
  } else {
    bar->ChangeValueTextCurrencuNoWait(balance);
  }
}

void TopBarController::ChangeValueTextCurrencuNoWait(int value) {
  // A count still running would overwrite the new number on its next frame.
  StopCoroutine(_threadShowTextCurrency);
  ShowValue(value);
}

void TopBarController::ChangeValueTextCurrency(int startValue, int endValue, float timeCoutDown) {
  StopCoroutine(_threadShowTextCurrency);
  _threadShowTextCurrency = StartCoroutine(ShowTextCurrency(startValue, endValue, timeCoutDown));
}

Routine TopBarController::ShowTextCurrency(int startValue, int endValue, float time) {
  CountUp count(startValue, endValue, time);
  for (;;) {
    _value = count.Step(world().time().deltaTime);
    ShowValue(_value);
    // Tested after the value is shown, so the last step reaches the texts before the coroutine
    // ends.
    if (count.done()) break;
    co_await NextFrame{};
  }
}

void TopBarController::OnCurrencyMain() {
  if (mainCurrency) mainCurrency->SetActive(true);
  if (subCurrency) subCurrency->SetActive(false);
}

void TopBarController::OnSubCurrency() {
  if (mainCurrency) mainCurrency->SetActive(false);
  if (subCurrency) subCurrency->SetActive(true);
}

void TopBarController::OnEnable() { ShowValue(ConstraintsProperty::GetCurrency()); }

void TopBarController::ShowValue(int value) {
  const std::string text = std::to_string(value);
  if (txtCurrency) txtCurrency->text = text;
  if (txtCurrencySub) txtCurrencySub->text = text;
}

}  // namespace trilane
