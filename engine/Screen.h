#pragma once

namespace trilane {

// What the game knows and asks of the display. The app (or the headless driver) writes
// the size and refresh rate; the game writes its wishes, the app honours them.
struct Screen {
  int width = 1080;
  int height = 1920;
  int refreshRate = 60;
  float dpi = 160;
  int targetFrameRate = 60;  // -1: as fast as the display allows
  bool neverSleep = false;   // keep the display awake while playing
  int qualityLevel = 2;
  bool shadows = true;
};

}  // namespace trilane
