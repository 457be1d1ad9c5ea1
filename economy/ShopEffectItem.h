#pragma once
#include <string>

#include "core/StringUtility.h"

namespace trilane {

// One effect of the effects shop: its name, and how it is unlocked ("Open": owned from the
// start, "Video": one rewarded video, "Currency": valueCurrency from the wallet).
class ShopEffectItem {
 public:
  std::string name;
  int valueCurrency = 0;
  std::string typeItem = StringUtility::TypeSongOpen;
};

}  // namespace trilane
