/*
 * Sets the display up for play and turns stored weapon effect ids into ones the effect tables can
 * take.
 */
#include "content/GlobalData.h"

#include "core/Facilities.h"
#include "platform/PreferenceStore.h"
#include "core/StringUtility.h"

namespace trilane {

void GlobalData::ApplyDeviceSettings(Screen& screen) {
  screen.neverSleep = true;
  screen.targetFrameRate = screen.refreshRate > 60 ? screen.refreshRate : 60;
  screen.vSyncCount = 0;
  screen.shadows = true;
  screen.shadowResolution = Screen::ShadowResolution::Low;
  screen.shadowStableFit = true;
  screen.shadowDistance = 10;
}

int GlobalData::KnownEffectId(int id) {
  // Without an instance the count is 0 and any id reads as 0; with 5 materials, 4 stays 4 while 5
  // and -1 become 0.
  const int effects = instance ? static_cast<int>(instance->materialsEff.size()) : 0;
  return id >= 0 && id < effects ? id : 0;
}

int GlobalData::ActiveEffectId() {
  return KnownEffectId(Prefs().GetInt(StringUtility::PlayerPerfabsKeyActiveEff, 0));
}

}  // namespace trilane
