#pragma once
#include "engine/JsonRecord.h"

namespace trilane {

// How the interstitial ads are paced, as the remote configuration gives it.
struct InterAdConfigs {
  bool Enable = true;
  int DelayFirst = 70;
  int DelayBetween = 30;
};

TRILANE_JSON_FIELDS(InterAdConfigs, Enable, DelayFirst, DelayBetween);

}  // namespace trilane
