/*
 * Registers the scene's notice box and hides it at once, so callers reach it through the instance
 * pointer, and ShowNotify wakes the object before setting its text.
 */
#include "menus/NotifyPanel.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "services/SoundController.h"

namespace trilane {

void NotifyPanel::Awake() {
  instance = this;
  gameObject().SetActive(false);
}

void NotifyPanel::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void NotifyPanel::ShowNotify(const std::string& content) {
  gameObject().SetActive(true);
  if (textContent) textContent->text = content;
}

void NotifyPanel::Close() {
  SoundController::PlaySoundBtnClickRd();
  gameObject().SetActive(false);
}

}  // namespace trilane
