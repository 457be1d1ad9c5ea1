#pragma once

namespace trilane {

// A component that can hold the keyboard focus (a text field). A press on it selects it;
// a press anywhere else, or another selection, deselects it.
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() = 0;
  virtual void OnDeselect() = 0;
};

}  // namespace trilane
