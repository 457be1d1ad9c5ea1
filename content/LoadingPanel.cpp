/*
 * Runs the loading overlay: SetLoadingFill records a start, a target and a duration, and Update
 * moves the bar between them frame by frame until _fillSeconds falls back to 0.
 */
#include "content/LoadingPanel.h"

#include <algorithm>

#include "engine/Ease.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Image.h"

namespace trilane {

namespace {
void Show(GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}
}  // namespace

void LoadingPanel::Awake() {
  instance = this;
  // Hidden only after registering, so callers can reach the panel through instance and activate
  // it.
  gameObject().SetActive(false);
}

void LoadingPanel::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void LoadingPanel::SetLoadingFill(float value, float time) {
  if (!loadingFill) return;
  _fillFrom = loadingFill->fillAmount();
  _fillTo = value;
  _fillElapsed = 0;
  _fillSeconds = time;
  if (time <= 0) {
    loadingFill->SetFillAmount(value);
    _fillSeconds = 0;
  }
}

void LoadingPanel::Update() {
  if (_fillSeconds <= 0 || !loadingFill) return;
  _fillElapsed += world().time().deltaTime;
  // The clamp makes a long frame land exactly on _fillTo: 0.15 s into a 0.1 s run gives 1, not
  // 1.5.
  const float t = std::min(_fillElapsed / _fillSeconds, 1.0f);
  loadingFill->SetFillAmount(_fillFrom + (_fillTo - _fillFrom) * EaseValue(Ease::OutQuad, t));
  if (t >= 1) _fillSeconds = 0;
}

void LoadingPanel::ResetTuto() {
  Show(objTutoBow, false);
  Show(objTutoSword, false);
  Show(objNormal, false);
}

void LoadingPanel::ActiveTutoSword() { Show(objTutoSword, true); }
void LoadingPanel::ActiveTutoBow() { Show(objTutoBow, true); }
void LoadingPanel::ActiveNormal() { Show(objNormal, true); }

}  // namespace trilane
