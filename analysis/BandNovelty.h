#pragma once
#include <vector>

namespace trilane {

// How far a frame's bands rise above the loudest they were over the quarter second before,
// on bands smoothed over three frames: a note at a pitch not heard for a while stands out
// even when it fades in, where a held chord's beating only swells within what it was.
class BandNovelty {
 public:
  static constexpr int kFrames = 25;  // how far back a band's loudest is taken

  explicit BandNovelty(int bands);

  // Smooths frame m from its bands and those of the frames either side (nullptr where
  // there is none). Frames are added in order.
  void Add(int m, const std::vector<float>* before, const std::vector<float>& at, const std::vector<float>* after);
  // The rise of frame m, the one added last, against the largest of each band and its two
  // neighbours in the frames added before it.
  [[nodiscard]] float Rise(int m);

 private:
  std::vector<std::vector<float>> smoothed_;  // by frame modulo kFrames + 1
  std::vector<float> loudest_;
};

}  // namespace trilane
