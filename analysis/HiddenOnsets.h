#pragma once
#include <vector>

namespace trilane {

// What the detector measures in each frame besides the whole spectrum's flux, for the
// onsets that flux hides.
struct HiddenOnsetSignals {
  // The rise against the loudest of the three frames before: a soft attack rises over
  // several frames, where breath or bow noise only flickers from one frame to the next.
  std::vector<float> slowFlux;
  // The rise above the loudest of the quarter second before (BandNovelty): a note at a
  // pitch not heard for a while, even one that fades in under a held chord.
  std::vector<float> novelty;
  // The rise above 8 kHz alone: a hi-hat a sixteenth after a snare, lost in the snare's
  // tail across the rest of the spectrum.
  std::vector<float> highFlux;
  // The share of the bands from 1.5 to 6 kHz whose magnitude more than doubles: hi-hats
  // left as a whisper by a dull recording still rise in all of them at once.
  std::vector<float> broadRise;
};

// The onsets the whole spectrum's flux hides: each signal's peaks, kept where no onset was
// found already. They are real note starts but seldom accents, so their strength comes
// from the whole flux like any other onset's.
class HiddenOnsets {
 public:
  // The frames of the hidden onsets, in order; `found`: the onsets found already, in order.
  [[nodiscard]] static std::vector<int> Frames(const HiddenOnsetSignals& signals, const std::vector<int>& found,
                                               double fps);

 private:
  [[nodiscard]] static std::vector<int> HighFrames(const std::vector<float>& highFlux, double fps);
  [[nodiscard]] static std::vector<int> BroadFrames(const std::vector<float>& broadRise, double fps);
};

}  // namespace trilane
