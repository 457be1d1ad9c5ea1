#pragma once
#include <string>

#include "engine/WeakRef.h"
#include "engine/ui/ISelectHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace trilane {

// A one-line text field. A press on it gives it the focus (a press anywhere else takes
// it away); while focused it takes the characters typed in each frame's input and
// "backspace" removes the last character, "return" ends the editing. It shows its text in
// textComponent and shows the placeholder graphic only while the text is empty.
// onValueChanged gets the new text after every change, by typing or by SetText;
// onEndEdit gets the text when the focus goes. While focused, a text cursor blinks after
// the text (textComponent's caret), shown from the moment of the focus and of each change.
class InputField : public Selectable, public ISelectHandler {
 public:
  WeakRef<Text> textComponent;
  WeakRef<Graphic> placeholder;
  int characterLimit = 0;  // characters, 0 for no limit
  static constexpr double kCaretBlinkSeconds = 0.5;  // shown this long, then hidden as long
  UIEvent<const std::string&> onValueChanged;
  UIEvent<const std::string&> onEndEdit;

  [[nodiscard]] const std::string& text() const { return text_; }
  void SetText(const std::string& text);  // notifies onValueChanged when it changes
  void SetTextWithoutNotify(const std::string& text);
  [[nodiscard]] bool isFocused() const { return focused_; }

  void OnSelect() override;
  void OnDeselect() override;

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnCloned(const CloneMap& map) override;

 private:
  [[nodiscard]] std::string Limited(const std::string& text) const;
  void ApplyTyping();
  void ReleaseFocus();
  void ShowText();
  void ShowCaret();
  void RestartBlink();

  std::string text_;
  bool focused_ = false;
  double blinkFrom_ = 0;  // unscaled time of the focus or the last change
};

}  // namespace trilane
