#pragma once
#include <vector>

#include "backends/BeatGrid.h"

namespace trilane {

// One peak of the onset flux that the detector kept as an onset.
struct FluxPeak {
  double seconds = 0;
  float flux = 0;
  float background = 0;  // the flux over the median flux of the surrounding second
};

// How strongly each onset is heard as an accent of the music, on a scale where 10 is the
// strongest accent of its bar and above 3 is a beat a player hears: a drum hit, a strong
// note start, a chord, but not every note of a run.
//
// Each onset is weighed against the strongest onsets of the bar around it (two beats on
// either side). Where onsets crowd each other, those between the beats count for less, the
// more so the finer their place on the beat grid, unless they stand out from the quieter
// onsets of that bar (an off-beat kick among hi-hats). An onset must also rise
// clearly out of the background flux.
class AccentStrength {
 public:
  [[nodiscard]] static std::vector<float> Of(const std::vector<FluxPeak>& peaks, const BeatGrid& grid);

 private:
  // 0 when onset i has room around it, 1 when a comparable onset is too close to play both.
  [[nodiscard]] static float Crowding(const std::vector<FluxPeak>& peaks, std::size_t i);
  [[nodiscard]] static float TypicalFlux(const std::vector<FluxPeak>& peaks, std::size_t i, double reach);
};

}  // namespace trilane
