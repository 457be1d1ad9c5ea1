#pragma once

#include "tools/trilane-content/Score.h"
#include "tools/trilane-content/StereoBuffer.h"

namespace trilane {

// Mixes a score: each instrument into its group at its level, the kick ducking the
// harmony, shared reverb and echo sends, then glue compression, loudness and a limiter
// that keeps every sample below the ceiling.
class SongRenderer {
 public:
  enum class Master {
    Song,    // loudness-matched music with a fade at the very end
    Effect,  // short interface sounds, peak-normalised
  };

  explicit SongRenderer(double sampleRate = 44100) : rate_(sampleRate) {}

  [[nodiscard]] StereoBuffer Render(const Score& score, Master master) const;

  static constexpr double kCeiling = 0.84;  // -1.5 dBFS: room for the encoder's overshoot

 private:
  void Duck(const Score& score, StereoBuffer& bus, double depth) const;
  void Finish(StereoBuffer& mix, Master master) const;

  double rate_;
};

}  // namespace trilane
