#include "content/LoadingPanel.h"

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
  gameObject().SetActive(false);
}

void LoadingPanel::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void LoadingPanel::SetLoadingFill(float value, float time) {
  TweenService& tweens = world().tweens();
  tweens.Kill(kTweenId);
  if (loadingFill) tweens.FillAmount(*loadingFill, value, time).SetId(kTweenId);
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
