#include "economy/TopBarController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/ConstraintsProperty.h"
#include "engine/CountUp.h"
#include "engine/GameObject.h"
#include "engine/Waits.h"
#include "engine/World.h"
#include "engine/ui/Text.h"

namespace trilane {

void TopBarController::AddCurrency(int value, bool isWait) {
  const int before = ConstraintsProperty::GetCurrency();
  const int balance = ClampedBalance(before, value);
  ConstraintsProperty::SetCurrency(balance);
  TopBarController* bar = instance;
  // A hidden bar runs no count-up; it reads the wallet when it is shown again.
  if (!bar || !bar->isActiveAndEnabled()) return;
  if (isWait) {
    const float seconds = std::min(std::fabs(static_cast<float>(value)) * kSecondsPerCoin, kLongestCount);
    bar->ChangeValueTextCurrency(before, balance, seconds);
  } else {
    bar->ChangeValueTextCurrencuNoWait(balance);
  }
}

// The sum is taken in a wider type: near the largest int it would wrap to a negative
// balance, and a spend past 0 would leave a debt no buyer checks for.
int TopBarController::ClampedBalance(int balance, int value) {
  const long long sum = static_cast<long long>(balance) + value;
  return static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max()));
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
