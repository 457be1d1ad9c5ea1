#pragma once
#include <vector>

#include "economy/ShopEffectItem.h"

namespace trilane {

// The effects the shop sells; the index is the effect id, shared with the sword materials
// of GlobalData and the shop's effect objects.
class ShopEffectData {
 public:
  std::vector<ShopEffectItem> shopEffectItems;
};

}  // namespace trilane
