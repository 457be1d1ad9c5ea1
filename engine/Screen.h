#pragma once

namespace trilane {

// Pixels along each edge of the screen that a notch, a rounded corner or the home
// indicator takes: the game draws under them but puts nothing there to read or tap.
struct SafeAreaInsets {
  int top = 0;
  int right = 0;
  int bottom = 0;
  int left = 0;
  bool operator==(const SafeAreaInsets&) const = default;
};

// What the game knows and asks of the display. The app (or the headless driver) writes
// the size and refresh rate; the game writes its wishes, the app honours them.
struct Screen {
  int width = 1080;
  int height = 1920;
  SafeAreaInsets safeArea;
  int refreshRate = 60;
  float dpi = 160;
  int targetFrameRate = 60;  // -1: as fast as the display allows
  bool neverSleep = false;   // keep the display awake while playing
  int vSyncCount = 1;        // 0: no vertical sync
  int qualityLevel = 2;
  bool shadows = true;
  enum class ShadowResolution { Low, Medium, High, VeryHigh };
  ShadowResolution shadowResolution = ShadowResolution::Medium;
  bool shadowStableFit = true;  // stable-fit projection (else close-fit)
  float shadowDistance = 50;
};

}  // namespace trilane
