#pragma once
#include <optional>

namespace trilane {

// The level clock's step: the frame's duration, steered onto the song's playback position
// while the song plays, so the monsters stay on the beat however the frames come.
//
// The song is the truth. A small difference (the device reports its position in steps)
// is taken out a little each frame; a large one (a long frame the World counted short, a
// song that started late) is closed at once down to the band, so the clock is never more
// than kBand from the song. The clock never goes back: ahead of the song, it waits.
class LevelClock {
 public:
  static constexpr double kBand = 0.004;  // seconds the clock may differ from the song
  static constexpr double kGain = 0.1;    // share of a small difference taken out per frame

  // The clock after a frame of `frameSeconds` from `now`, with the song's position when
  // it is playing.
  [[nodiscard]] static double Advance(double now, double frameSeconds, std::optional<double> songPosition);
};

}  // namespace trilane
