#pragma once
#include <vector>

#include "analysis/BeatGrid.h"

namespace trilane {

// One peak of the onset flux that the detector kept as an onset.
struct FluxPeak {
  double seconds = 0;
  float flux = 0;
  float background = 0;  // the flux over the median flux of the surrounding second
  float lowFlux = 0;     // the part of the flux below the kick drum's top
};

// How strongly each onset is heard as an accent of the music, on a scale where 10 is the
// strongest accent of its bar and above 3 is a beat a player hears: a drum hit, a strong
// note start, a chord, but not every note of a run.
//
// Each onset is weighed against the strongest onsets of the bar around it (two beats on
// either side). Where onsets crowd each other, those between the beats count for less, the
// more so the finer their place on the beat grid, unless they stand out from the quieter
// onsets of that bar (an off-beat kick among hi-hats). The same weighing runs on the low
// band alone, where a kick under busy hi-hats is the loudest hit of its bar, and on what
// sounds in the low band and above it at once (a soft kick among bass notes and hats); an
// onset is as strong as the greatest of the three. An onset must also rise clearly out of the
// background flux.
class AccentStrength {
 public:
  [[nodiscard]] static std::vector<float> Of(const std::vector<FluxPeak>& peaks, const BeatGrid& grid);
  // Onsets the whole flux hides (a soft attack, a hi-hat in a snare's tail) are weighed
  // against the strongest onset of their bar among `peaks`, without weighing on those.
  [[nodiscard]] static std::vector<float> OfHidden(const std::vector<FluxPeak>& hidden,
                                                   const std::vector<FluxPeak>& peaks, const BeatGrid& grid);

 private:
  // Each onset's accent by one measure of its loudness (one value per peak).
  [[nodiscard]] static std::vector<float> Weighed(const std::vector<FluxPeak>& peaks, const std::vector<float>& loudness,
                                                  const std::vector<BeatGrid::Level>& levels, double reach, float exponent);
  // 0 when onset i has room around it, 1 when a comparable onset is too close to play both.
  [[nodiscard]] static float Crowding(const std::vector<FluxPeak>& peaks, const std::vector<float>& loudness,
                                      std::size_t i);
  [[nodiscard]] static float Typical(const std::vector<FluxPeak>& peaks, const std::vector<float>& loudness,
                                     std::size_t i, double reach);
};

}  // namespace trilane
