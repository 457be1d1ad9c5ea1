#pragma once
#include <utility>
#include <vector>

namespace trilane {

// Scale arithmetic of one key. Melodies move in scale steps ("degrees"): degree d is
// scale[d mod 7] in octave d div 7 above the tonic, so a step is always in key.
class Harmony {
 public:
  Harmony(int tonic, std::vector<int> scale) : tonic_(tonic), scale_(std::move(scale)) {}

  [[nodiscard]] int Pitch(int degree) const;
  [[nodiscard]] int Tonic() const { return tonic_; }
  // Degrees of the chord on `root` (triad, or with its seventh).
  [[nodiscard]] static std::vector<int> ChordDegrees(int root, bool seventh);
  [[nodiscard]] static bool IsChordTone(int degree, int root, bool seventh);
  // The chord tone of `root` nearest to `degree` (ties go down).
  [[nodiscard]] static int NearestChordTone(int degree, int root, bool seventh);
  // Pitches of the chord voiced near `centre`, moving as little as possible from
  // `previous` when it is given (voice leading).
  [[nodiscard]] std::vector<int> Voicing(int root, bool seventh, int centre, const std::vector<int>& previous) const;

 private:
  int tonic_;
  std::vector<int> scale_;
};

}  // namespace trilane
