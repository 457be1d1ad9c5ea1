#pragma once
#include <vector>

namespace trilane {

// The beats of a song, found in its own periodicity: the tempo is the period at which the
// onset flux repeats most strongly (leaning towards a walking pace when several fit), and
// the beats are the path through the flux peaks that keeps closest to that period while
// following the music's small drifts.
class BeatGrid {
 public:
  // Where an onset falls between two beats: on one, halfway, or at a quarter.
  enum class Level { Beat, Eighth, Sixteenth };

  // flux: the onset flux of the whole song, fps frames per second.
  BeatGrid(const std::vector<float>& flux, double fps);

  [[nodiscard]] double BeatSeconds() const { return beatSeconds_; }
  // Beat times in seconds, in order; empty for a song with nothing to hear.
  [[nodiscard]] const std::vector<double>& Beats() const { return beats_; }
  [[nodiscard]] Level LevelAt(double seconds) const;

 private:
  [[nodiscard]] static double EstimateBeatFrames(const std::vector<float>& envelope, double fps);
  [[nodiscard]] static std::vector<double> TrackBeats(const std::vector<float>& envelope, double beatFrames,
                                                      double fps);

  double beatSeconds_ = 0.5;
  std::vector<double> beats_;
};

}  // namespace trilane
