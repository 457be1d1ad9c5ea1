#include "content/GlobalData.h"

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

}  // namespace trilane
