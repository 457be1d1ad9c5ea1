#include "gameplay/InGamePanel.h"

#include "core/ConstraintsProperty.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/World.h"
#include "gameplay/GameController.h"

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

GameObject* At(const std::vector<GameObject*>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : nullptr;
}
}  // namespace

void InGamePanel::Start() {
  if (pointStart && pointEnd)
    _distanceStartToEnd = Vector3::Distance(pointStart->transform().position(), pointEnd->transform().position());
}

// The marker moves along world x only; past the end of the chart it runs beyond the bar.
void InGamePanel::FillProgress(float value) {
  if (!pointProgress || !pointStart) return;
  pointProgress->transform().SetPosition(pointStart->transform().position() + Vector3{_distanceStartToEnd * value, 0, 0});
}

void InGamePanel::ResetStarInGame() {
  for (GameObject* star : stars) {
    star->transform().localScale = kStarDropScale;
    star->SetActive(false);
  }
}

void InGamePanel::SetActiveStar(int number) {
  GameObject* star = At(stars, number);
  if (!star) return;
  star->SetActive(true);
  world().tweens().Scale(star->transform(), Vector3::one(), kStarDropSeconds);
}

void InGamePanel::ResetHeartInGame() {
  for (GameObject* heart : hearts) {
    world().tweens().KillTweensOf(*heart);
    heart->transform().localScale = Vector3::one();
    heart->SetActive(true);
  }
}

void InGamePanel::MinusHeart(int number) {
  GameObject* heart = At(hearts, number);
  if (!heart) return;
  world().tweens().Scale(heart->transform(), Vector3::zero(), kHeartShrinkSeconds).OnComplete([heart] {
    heart->SetActive(false);
  });
}

void InGamePanel::IncreaseScore(int value) {
  if (effScore) effScore->Stop();
  GameController& level = *GameController::instance;
  level.totalScoreInGame += value;
  if (effScore) effScore->Play();
  const bool lucky = world().random().Range(0, kRewardDrawRange) == kRewardDrawHit;
  if (lucky && level.totalScoreInGame % kRewardEvery == 0)
    IncreaseCurrency(world().random().Range(kRewardMin, kRewardMaxExclusive));
}

void InGamePanel::IncreaseCurrency(int value) { GameController::instance->totalCurrencyInGame += value; }

void InGamePanel::ResetScore() {}

void InGamePanel::ResetShowCurrency() {}

std::vector<GameObject*> InGamePanel::introObjects() const {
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

void InGamePanel::OnBtnPauseGame() { GameController::instance->PauseGame(); }

}  // namespace trilane
