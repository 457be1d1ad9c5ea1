#pragma once
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"

namespace trilane {

// The level data many screens read: fog colours per theme and the sword materials per
// weapon effect. Every field is scene data.
class GlobalData : public Component {
 public:
  inline static GlobalData* instance = nullptr;

  // Fog and camera background colour of a level, by theme - 1.
  std::vector<Color> colorFogs;
  // Material name of the sword per weapon effect id.
  std::vector<std::string> materialsEff;

 protected:
  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
};

}  // namespace trilane
