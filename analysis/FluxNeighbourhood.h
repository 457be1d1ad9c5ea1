#pragma once
#include <utility>
#include <vector>

namespace trilane {

// A sliding view of an onset detection function around a frame, for the peak-picking tests:
// is a frame the largest near it, the mean just around it, the median of the surrounding
// second, the largest within some reach.
class FluxNeighbourhood {
 public:
  FluxNeighbourhood(const std::vector<float>& flux, double fps) : flux_(flux), fps_(fps) {}

  // The largest within +-30 ms.
  [[nodiscard]] bool IsLocalMax(int n) const;
  // The mean of the 100 ms before and the 70 ms after.
  [[nodiscard]] float Mean(int n) const;
  // The median of the surrounding second.
  [[nodiscard]] float ContextMedian(int n);
  [[nodiscard]] float LargestWithin(int n, double seconds) const;

  // The peaks of the function that are onsets: each is the largest within +-30 ms, stands
  // above the mean around it by `minRise`, rises 2.5 times out of the median of the
  // surrounding second and comes more than 30 ms after the one before.
  [[nodiscard]] static std::vector<int> OnsetFrames(const std::vector<float>& flux, double fps,
                                                    float minRise = kMinRise);
  // The rise above the mean that makes a peak of the whole spectrum's flux an onset.
  static constexpr float kMinRise = 1.0f;
  // Two peaks of one function closer than this are one onset.
  static constexpr double kCombineSeconds = 0.03;

 private:
  [[nodiscard]] std::pair<int, int> Range(int n, int before, int after) const;

  const std::vector<float>& flux_;
  double fps_;
  std::vector<float> scratch_;
};

// At least one frame: `seconds` at `fps` frames per second.
int FramesIn(double seconds, double fps);

}  // namespace trilane
