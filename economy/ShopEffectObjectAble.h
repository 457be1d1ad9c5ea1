#pragma once
#include "economy/ShopEffectData.h"

namespace trilane {

// The effects shop's catalogue as the game ships it (scene data, reached through
// GlobalData::instance->shopEffectObjectAble).
class ShopEffectObjectAble {
 public:
  ShopEffectData shopEffectData;
};

}  // namespace trilane
