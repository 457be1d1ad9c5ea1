/*
 * Puts a question on screen and passes the tap to the callback given with it. Awake registers the
 * box and hides it, Show stores the callback before the buttons appear, and both buttons end in
 * Answer.
 */
#include "menus/CofirmPanel.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "services/SoundController.h"

namespace trilane {

void CofirmPanel::Awake() {
  _instance = this;
  gameObject().SetActive(false);
}

void CofirmPanel::OnDestroy() {
  // A newer box may have registered itself already, and its pointer must survive this one's end.
  if (_instance == this) _instance = nullptr;
}

void CofirmPanel::Show(const std::string& content, std::function<void(bool)> onFinish) {
  _finishCallback = std::move(onFinish);
  if (textContent) textContent->text = content;
  gameObject().SetActive(true);
}

void CofirmPanel::OnButtonOkClick() { Answer(true); }

void CofirmPanel::OnButtonCancelClick() { Answer(false); }

void CofirmPanel::Answer(bool ok) {
  SoundController::PlaySoundBtnClickRd();
  gameObject().SetActive(false);
  // A copy: the answer may ask again, and Show then replaces the stored callback.
  const std::function<void(bool)> callback = _finishCallback;
  if (callback) callback(ok);
}

}  // namespace trilane
