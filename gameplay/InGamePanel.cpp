#include "gameplay/InGamePanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/ConstraintsProperty.h"
#include "economy/CurrencyNewEff.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Waits.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/GameController.h"
#include "services/SoundController.h"

namespace trilane {

namespace {
constexpr Vector3 kStarDropScale{4, 4, 4};
constexpr float kStarDropSeconds = 0.2f;
constexpr float kHeartShrinkSeconds = 0.25f;
constexpr Vector3 kScorePopScale{1.5f, 1.5f, 1.5f};
// A currency reward comes, one time in three, at every tenth point.
constexpr int kRewardEvery = 10;
constexpr int kRewardDrawRange = 3;
constexpr int kRewardDrawHit = 1;
constexpr int kRewardMin = 3;
constexpr int kRewardMaxExclusive = 8;
constexpr Vector3 kCurrencyPulseScale{1.5f, 1.5f, 1.5f};
constexpr float kCurrencyPulseSeconds = 0.05f;
constexpr float kCurrencyCountSeconds = 0.25f;
constexpr float kCoinFlySeconds = 0.8f;
constexpr float kCoinSpacingSeconds = 0.1f;

// Where a star stands once it has dropped into place: hidden stars wait scaled up.
Rect RestingRect(const RectTransform& star) {
  const Rect shown = star.worldRect();
  const Vector3& scale = star.transform().localScale;
  const Vector2 size{scale.x != 0 ? shown.width / scale.x : 0, scale.y != 0 ? shown.height / scale.y : 0};
  const Vector2 centre = shown.center();
  return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
}

RectTransform* At(const std::vector<RectTransform*>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : nullptr;
}
}  // namespace

void InGamePanel::Start() {
  // Measured once, so later moves of the end points are not picked up. If either point is missing,
  // the distance stays 0 and the marker stays at the start.
  if (pointStart && pointEnd)
    _distanceStartToEnd = Vector3::Distance(pointStart->transform().position(), pointEnd->transform().position());
}

// The marker moves along world x only. The clock runs on for a few seconds after the
// last note; the marker then waits at the bar's end instead of sliding onto the score.
// The last star stands at that end: once the marker reaches it, the marker goes, so the
// star (lit or still to win) is never hidden behind it; the full bar tells the rest.
void InGamePanel::FillProgress(float value) {
  if (fillProgress) fillProgress->SetFillAmount(value);
  if (!pointProgress || !pointStart) return;
  const float along = std::clamp(value, 0.0f, 1.0f);
  pointProgress->transform().SetPosition(pointStart->transform().position() + Vector3{_distanceStartToEnd * along, 0, 0});
  pointProgress->SetActive(!MarkerReachesLastStar());
}

bool InGamePanel::MarkerReachesLastStar() const {
  const auto* marker = pointProgress->GetComponent<RectTransform>();
  if (!marker || stars.empty() || !stars.back()) return false;
  const Rect common = marker->worldRect().Intersect(RestingRect(*stars.back()));
  return common.width > 0 && common.height > 0;
}

void InGamePanel::ResetStarInGame() {
  for (RectTransform* star : stars) {
    // SetActiveStar shrinks from this enlarged scale, so without the reset a star shown a second
    // time would appear with no drop.
    star->transform().localScale = kStarDropScale;
    star->gameObject().SetActive(false);
  }
}

void InGamePanel::SetActiveStar(int number) {
  RectTransform* star = At(stars, number);
  if (!star) return;
  star->gameObject().SetActive(true);
  world().tweens().Scale(star->transform(), Vector3::one(), kStarDropSeconds);
}

// A heart still shrinking from a loss just before is restored whole.
void InGamePanel::ResetHeartInGame() {
  for (RectTransform* heart : hearts) {
    // The shrink must be killed first, or it would go on changing the scale and then hide the icon
    // again.
    world().tweens().KillTweensOf(heart->gameObject());
    heart->transform().localScale = Vector3::one();
    heart->gameObject().SetActive(true);
  }
}

void InGamePanel::MinusHeart(int number) {
  RectTransform* heart = At(hearts, number);
  if (!heart) return;
  GameObject* icon = &heart->gameObject();
  world().tweens().Scale(heart->transform(), Vector3::zero(), kHeartShrinkSeconds).OnComplete([icon] {
    icon->SetActive(false);
  });
}

void InGamePanel::IncreaseScore(int value) {
  if (effScore) effScore->Stop();
  GameController& level = *GameController::instance;
  level.totalScoreInGame += value;
  if (textScore) {
    textScore->transform().localScale = kScorePopScale;
    textScore->text = std::to_string(level.totalScoreInGame);
    world().tweens().Scale(textScore->transform(), Vector3::one(), timeScaleScore);
  }
  if (effScore) effScore->Play();
  // Drawn on every call, before the total is looked at, so the number of draws does not depend on
  // the score.
  const bool lucky = world().random().Range(0, kRewardDrawRange) == kRewardDrawHit;
  // The total after the addition is what counts: reaching 30 can pay 3 to 7, while a step from 29
  // to 31 passes the tenth point and pays nothing.
  if (lucky && level.totalScoreInGame % kRewardEvery == 0)
    IncreaseCurrency(world().random().Range(kRewardMin, kRewardMaxExclusive));
}

// The wallet itself is paid by the result screen; here the level's total grows at once
// and the HUD shows it when the coins have flown to the icon.
void InGamePanel::IncreaseCurrency(int value) {
  GameController::instance->totalCurrencyInGame += value;
  if (!currency) return;
  if (CurrencyNewEff* coins = CurrencyNewEff::instance)
    coins->Show(*currency, kCoinFlySeconds, kCoinSpacingSeconds, [this, value] { PulseCurrencyIcon(value); });
  else
    PulseCurrencyIcon(value);
}

void InGamePanel::PulseCurrencyIcon(int value) {
  TweenService& tweens = world().tweens();
  Transform& icon = currency->transform();
  tweens.Scale(icon, kCurrencyPulseScale, kCurrencyPulseSeconds).OnComplete([this, &icon, value] {
    world().tweens().Scale(icon, Vector3::one(), kCurrencyPulseSeconds).OnComplete([this, value] {
      // IncreaseCurrency has already added `value`, so the count starts below the total: a reward
      // of 5 that made it 12 counts from 7 to 12.
      const int total = GameController::instance->totalCurrencyInGame;
      StartCoroutine(ShowText(textCurrency, total - value, total, kCurrencyCountSeconds));
    });
  });
}

Routine InGamePanel::ShowText(Text* textValue, int startValue, int endValue, float time) {
  _inte = 0;
  // Progress runs from 0 to 1, so 0.25 seconds gives a rate of 4 and a frame of 0.05 seconds adds
  // 0.2. A zero or negative time gets a huge rate, which ends the count on the first frame with a
  // nonzero delta.
  _rate = time > 0 ? 1 / time : 1e9f;
  while (_inte < 1) {
    _inte += world().time().deltaTime * _rate;
    // The last step usually overshoots 1; clamping makes the final text exactly `endValue`.
    const float t = std::clamp(_inte, 0.0f, 1.0f);
    _value = static_cast<int>(std::trunc(startValue + (endValue - startValue) * t));
    if (textValue) textValue->text = std::to_string(_value);
    co_await NextFrame{};
  }
}

void InGamePanel::ResetScore() {
  // Shows the controller's total as it stands and does not clear it.
  if (textScore) textScore->text = std::to_string(GameController::instance->totalScoreInGame);
}

void InGamePanel::ResetShowCurrency() {
  if (textCurrency) textCurrency->text = std::to_string(0);
}

std::vector<GameObject*> InGamePanel::introObjects() const {
  // OnIntro and HideIntro share this list, so whatever one shows the other hides. Entries may be
  // null, and both callers check.
  return {blackTutorial,       arrowHeartTutorial,    textHeartTutorial,
          arrowScoreTutorial,  textScoreTutorial,     arrowCurrencyTutorial,
          textCurrencyTutorial, arrowProgressBarTutorial, textProgressBarTutorial};
}

void InGamePanel::OnIntro() {
  for (GameObject* shown : introObjects())
    if (shown) shown->SetActive(true);
}

void InGamePanel::HideIntro() {
  for (GameObject* hidden : introObjects())
    if (hidden) hidden->SetActive(false);
  ConstraintsProperty::SetIntroTuto();
  GameController::instance->PlayGame();
}

void InGamePanel::OnBtnPauseGame() {
  SoundController::PlaySoundBtnClickRd();
  GameController::instance->PauseGame();
}

}  // namespace trilane
