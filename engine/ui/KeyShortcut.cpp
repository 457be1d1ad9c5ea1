#include "engine/ui/KeyShortcut.h"

#include <algorithm>

#include "engine/World.h"
#include "engine/ui/Button.h"

namespace trilane {

void KeyShortcut::Update() {
  const InputSnapshot& input = world().input();
  if (std::none_of(keys.begin(), keys.end(), [&](const std::string& key) { return input.GetKeyDown(key); })) return;
  Button* button = GetComponent<Button>();
  if (button && button->IsInteractable()) button->onClick.Invoke();
}

}  // namespace trilane
