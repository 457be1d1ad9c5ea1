#pragma once
#include "engine/Component.h"

namespace trilane {

class StarControllerPiece;

// Places the level's star pickup on the lane where a monster of a note at the given time
// would stand.
class StarController : public Component {
 public:
  inline static StarController* instance = nullptr;

  StarControllerPiece* stars = nullptr;

  void ShowStar(float timeMusic);

 protected:
  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
};

}  // namespace trilane
