/*
 * Runs the timed continue offer: enabling the panel resets the clock and starts the delayed reveal
 * of the decline text, then Update drains the clock until DoClickNoThank ends the offer.
 * _isCoutdowning marks a running offer, and _isLoadingAds holds the clock while a video request is
 * open. A watched video comes back through ContinueAfterVideo instead. Either ending deactivates
 * the panel.
 */
#include "economy/ContinuePanel.h"

#include <string>

#include "core/StringUtility.h"
#include "economy/PanelFeedback.h"
#include "economy/CountdownText.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Waits.h"
#include "engine/WeakRef.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/GameController.h"
#include "gameplay/UIController.h"
#include "services/AdsManager.h"
#include "services/SoundController.h"

namespace trilane {

namespace {
constexpr Vector2 kNoThanksHidden{0, -800}, kNoThanksShown{0, -680};
constexpr float kNoThanksBeforeEnd = 1.5f;
constexpr float kNoThanksSlideSeconds = 0.25f;
}  // namespace

void ContinuePanel::ResetData() {
  _currentNumberCoutDown = static_cast<float>(Countdown());
  fillProgress->SetFillAmount(1);
  textNoThanks->gameObject().SetActive(false);
  textNoThanks->GetComponent<RectTransform>()->SetAnchoredPosition(kNoThanksHidden);
  _isCoutdowning = false;
  textCountDown->text = std::to_string(Countdown());
}

void ContinuePanel::OnEnable() {
  ResetData();
  _isCoutdowning = true;
  _isLoadingAds = false;
  StartCoroutine(ShowNoThank());
}

void ContinuePanel::OnDisable() { ResetData(); }

void ContinuePanel::Update() {
  // A video closed before its end answers nothing: once its request is over, the
  // countdown goes on from where it stood.
  if (_isLoadingAds && !VideoOnItsWay()) _isLoadingAds = false;
  if (!_isCoutdowning || _isLoadingAds) return;
  if (_currentNumberCoutDown > 0) {
    const float dt = world().time().deltaTime;
    _currentNumberCoutDown -= dt;
    ShowSecondsLeft();
    // The bar loses this frame's share of the whole: with a 5 s countdown, a frame of 0.02 s takes
    // off 0.004.
    fillProgress->SetFillAmount(fillProgress->fillAmount() - dt / static_cast<float>(Countdown()));
    return;
  }
  // Reached on the update after the clock has dropped to zero or below; running out takes the same
  // path as a press, click sound included.
  DoClickNoThank();
}

void ContinuePanel::ShowSecondsLeft() {
  textCountDown->text = CountdownText(_currentNumberCoutDown);
}

Routine ContinuePanel::ShowNoThank() {
  // With a countdown of 5 the text appears after 3.5 s. This wait is separate from the clock, so a
  // video request does not hold it back.
  co_await Seconds{static_cast<float>(Countdown()) - kNoThanksBeforeEnd};
  textNoThanks->gameObject().SetActive(true);
  world().tweens().MoveAnchored(*textNoThanks->GetComponent<RectTransform>(), kNoThanksShown, kNoThanksSlideSeconds);
}

void ContinuePanel::DoClickContinue() {
  SoundController::PlaySoundBtnClickRd();
  if (!_isCoutdowning || VideoOnItsWay()) return;  // pressed again while the video is on its way
  if (!AdsManager::HasInstance()) {
    PanelFeedback::NotifyIfNoVideo(ShowAdsResult::AdsNotAvailable);
    return;
  }
  // Set before the request is made, so that a failure answered during the call can still clear it.
  _isLoadingAds = true;
  // The answer can come after the panel is destroyed, so the callbacks look it up again instead of
  // keeping `this`.
  WeakRef<ContinuePanel> self(this);
  AdsManager::instance()->ShowRewardedAds(
      [self] {
        if (ContinuePanel* panel = self.Get()) panel->ContinueAfterVideo();
      },
      [self](ShowAdsResult result) {
        ContinuePanel* panel = self.Get();
        // Other results leave the flag to Update, which clears it once the request is no longer
        // open.
        if (!panel || result != ShowAdsResult::AdsNotAvailable) return;
        PanelFeedback::NotifyIfNoVideo(result);
        panel->_isLoadingAds = false;
      },
      "", 0, true);
}

bool ContinuePanel::VideoOnItsWay() const {
  const AdsManager* ads = AdsManager::HasInstance() ? AdsManager::instance() : nullptr;
  return _isLoadingAds && ads && ads->IsRewardedRequestOpen();
}

void ContinuePanel::ContinueAfterVideo() {
  if (!gameObject().activeSelf()) return;  // the offer already ended on the result screen
  Log::Info("Continue");
  GameController::instance->ContinueGame();
  gameObject().SetActive(false);
}

void ContinuePanel::DoClickNoThank() {
  SoundController::PlaySoundBtnClickRd();
  UIController::instance->ShowResult();
  gameObject().SetActive(false);
}

}  // namespace trilane
