#pragma once
#include <string>

#include "engine/Component.h"

namespace trilane {

class Text;

// The one-line notice box, drawn above every other panel. Hidden from its creation; a
// notice shown while another is open replaces its text.
class NotifyPanel : public Component {
 public:
  // The box of the current scene, or null when the scene has none.
  inline static NotifyPanel* instance = nullptr;

  Text* textContent = nullptr;

  void ShowNotify(const std::string& content);
  void Close();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace trilane
