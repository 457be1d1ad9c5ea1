/*
 * Turns each frame's keyboard input into edits of a UTF-8 string and mirrors it in the text and
 * placeholder graphics. An update first drops the focus if the field is not interactable, then
 * applies typing, then sets the caret. Typing goes through SetText, which limits, shows and
 * notifies; every loss of focus ends in OnDeselect.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/World.h"
#include "engine/ui/EventSystem.h"

namespace trilane {

namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// A character may span several bytes: for "é" (C3 A9) the loop drops A9 and the last pop drops C3.
void RemoveLastCharacter(std::string& text) {
  while (!text.empty() && IsContinuationByte(text.back())) text.pop_back();
  if (!text.empty()) text.pop_back();
}

// Typed text without control characters (a backend may pass tabs or line breaks along).
std::string Printable(const std::string& typed) {
  std::string kept;
  // Without the unsigned cast, bytes from 0x80 up could be negative and be dropped as control
  // characters.
  std::copy_if(typed.begin(), typed.end(), std::back_inserter(kept),
               [](char c) { return static_cast<unsigned char>(c) >= 0x20 && c != 0x7F; });
  return kept;
}

}  // namespace

void InputField::SetText(const std::string& text) {
  // Cut before comparing, so typing into a full field is no change and notifies nobody.
  const std::string limited = Limited(text);
  if (limited == text_) return;
  SetTextWithoutNotify(limited);
  onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(const std::string& text) {
  text_ = Limited(text);
  ShowText();
}

void InputField::OnSelect() {
  if (!IsInteractable()) return;
  focused_ = true;
  RestartBlink();
}

void InputField::OnDeselect() {
  // ReleaseFocus may lead here twice, through the event system and directly; the flag lets
  // onEndEdit fire once.
  if (!focused_) return;
  focused_ = false;
  ShowCaret();
  onEndEdit.Invoke(text_);
}

void InputField::Awake() {
  Selectable::Awake();
  ShowText();
}

void InputField::Update() {
  Selectable::Update();
  if (focused_ && !IsInteractable()) ReleaseFocus();
  if (focused_) ApplyTyping();
  ShowCaret();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  ReleaseFocus();
}

void InputField::OnCloned(const CloneMap& map) {
  Selectable::OnCloned(map);
  textComponent = map.Remap(textComponent.Get());
  placeholder = map.Remap(placeholder.Get());
  onValueChanged.Remap(map);
  onEndEdit.Remap(map);
}

std::string InputField::Limited(const std::string& text) const {
  if (characterLimit <= 0) return text;
  int characters = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsContinuationByte(text[i])) continue;
    // Cuts where the first surplus character starts, never inside one: limit 2 on "aéb" keeps
    // three bytes, "aé".
    if (++characters > characterLimit) return text.substr(0, i);
  }
  return text;
}

void InputField::ApplyTyping() {
  const InputSnapshot& input = world().input();
  std::string edited = text_ + Printable(input.textTyped);
  const auto backspaces = std::count(input.keysDown.begin(), input.keysDown.end(), "backspace");
  // Backspaces act after all of the frame's typed text: "ab" with one backspace adds "a".
  for (auto i = backspaces; i > 0; --i) RemoveLastCharacter(edited);
  if (edited != text_) RestartBlink();
  SetText(edited);
  // Comes last, so text typed in the same frame reaches onValueChanged before onEndEdit.
  if (input.GetKeyDown("return")) ReleaseFocus();
}

// The event system forgets the selection too, so the next press on the field focuses it again.
void InputField::ReleaseFocus() {
  EventSystem* events = EventSystem::Current(world());
  if (events && events->currentSelectedGameObject() == &gameObject()) events->SetSelectedGameObject(nullptr);
  OnDeselect();
}

void InputField::RestartBlink() {
  blinkFrom_ = world().time().unscaledTime;
  ShowCaret();
}

void InputField::ShowCaret() {
  Text* shown = textComponent.Get();
  if (!shown) return;
  const double since = world().time().unscaledTime - blinkFrom_;
  // At 1.2 s the remainder is 0.2, so the caret shows; at 1.7 s it is 0.7, so it hides.
  shown->caret = focused_ && std::fmod(since, 2 * kCaretBlinkSeconds) < kCaretBlinkSeconds;
}

// What the player typed is shown as typed, tags included.
void InputField::ShowText() {
  if (Text* shown = textComponent.Get()) {
    shown->text = text_;
    shown->richText = false;
  }
  if (Graphic* hint = placeholder.Get()) hint->SetEnabled(text_.empty());
}

}  // namespace trilane
