#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"

namespace trilane {

class Text;

// The yes/no question box. Hidden from its creation until Show; its OK and Cancel buttons
// hide it and answer the stored callback (true for OK) in the frame of the tap. Hiding
// comes first, so an answer that asks a new question leaves the new one on screen.
class CofirmPanel : public Component {
 public:
  // The box of the current scene, or null when the scene has none.
  [[nodiscard]] static CofirmPanel* instance() { return _instance; }

  Text* textContent = nullptr;

  // Replaces the question and its callback and shows the box.
  void Show(const std::string& content, std::function<void(bool)> onFinish);
  void OnButtonOkClick();
  void OnButtonCancelClick();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Answer(bool ok);

  inline static CofirmPanel* _instance = nullptr;
  std::function<void(bool)> _finishCallback;
};

}  // namespace trilane
