/*
 * Runs a countdown in front of a paused level: ShowCd loads the seconds and activates the object,
 * then Update drains them by frame time until play resumes.
 */
#include "economy/ResumePanel.h"

#include <string>

#include "economy/CountdownText.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "gameplay/GameController.h"

namespace trilane {

void ResumePanel::ShowCd() {
  _isCoutdowning = true;
  _currentNumberCoutDown = static_cast<float>(numberCountdown);
  textCd->text = std::to_string(numberCountdown);
  gameObject().SetActive(true);
}

void ResumePanel::Update() {
  if (!_isCoutdowning) return;
  // The frame that reaches zero still returns here; the next Update resumes play.
  if (_currentNumberCoutDown > 0) {
    _currentNumberCoutDown -= world().time().deltaTime;
    ShowSecondsLeft();
    return;
  }
  _isCoutdowning = false;
  GameController::instance->ResumeGamePlay();
  gameObject().SetActive(false);
}

void ResumePanel::ShowSecondsLeft() {
  textCd->text = CountdownText(_currentNumberCoutDown);
}

}  // namespace trilane
