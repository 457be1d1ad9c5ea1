#pragma once

#include "tools/trilane-content/StereoBuffer.h"

namespace trilane {

// The mastering chain's level tools, applied in place on a whole rendered song.
class Dynamics {
 public:
  explicit Dynamics(double sampleRate) : rate_(sampleRate) {}

  // Stereo-linked glue compression above `thresholdDb` at `ratio`.
  void Compress(StereoBuffer& audio, double thresholdDb, double ratio, double attack, double release) const;
  // Look-ahead brick-wall limiting: no sample ends up above `ceiling`.
  void Limit(StereoBuffer& audio, double ceiling, double lookAhead, double release) const;
  [[nodiscard]] static double Rms(const StereoBuffer& audio);
  [[nodiscard]] static double Peak(const StereoBuffer& audio);
  static void Scale(StereoBuffer& audio, double gain);

 private:
  double rate_;
};

}  // namespace trilane
