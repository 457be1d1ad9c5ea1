#pragma once
#include "engine/Component.h"

namespace trilane {

// The Archer shoot buttons; each passes the index of its target.
class TapPlayPanel : public Component {
 public:
  void TapPos(int id);
};

}  // namespace trilane
