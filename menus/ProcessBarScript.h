#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Routine.h"

namespace trilane {

class Image;
class Text;

// The progress bar of an import: "Importing" with dots that come and go, the share done
// as a percentage, and the bar filling.
class ProcessBarScript : public Component {
 public:
  Text* txtTitle = nullptr;
  Text* txtProcess = nullptr;
  Image* sliderProcess = nullptr;
  static constexpr char kTitle[] = "Importing";

  void Show(float percent);
  void SetProcess(float percent);
  void Hide();
  Routine AnimTitle(Text* text);
  // The share `percent` (clamped to 0..1) as the bar shows it, "0.00 %" to "100.00 %",
  // the same in every locale.
  [[nodiscard]] static std::string FormatPercent(float percent);

 protected:
  void OnDisable() override;

 private:
  Coroutine startAnimTitle;
};

}  // namespace trilane
