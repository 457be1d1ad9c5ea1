#pragma once
#include <string>
#include <vector>

#include "engine/Result.h"

namespace trilane {

// An MP3 decoded for inspection (mpg123, gapless, float), mixed to mono, and its onsets
// as an independent detector (aubio) hears them.
class TestAudio {
 public:
  [[nodiscard]] static Result<TestAudio> Decode(const std::string& path);

  [[nodiscard]] double Seconds() const { return static_cast<double>(mono_.size()) / rate_; }
  [[nodiscard]] float Peak() const { return peak_; }  // over both channels, before mixing
  [[nodiscard]] double Rms() const;
  [[nodiscard]] std::vector<double> Onsets() const;

 private:
  std::vector<float> mono_;
  long rate_ = 44100;
  float peak_ = 0;
};

}  // namespace trilane
