#pragma once
#include <string>
#include <vector>

namespace trilane {

// How long each frame's work took (the world's step and the drawing, not the wait for the
// next frame), summed up as a player would ask: the typical frame, the bad ones and the
// worst.
class FrameStats {
 public:
  void Record(double seconds) { frames_.push_back(seconds); }
  [[nodiscard]] size_t count() const { return frames_.size(); }
  // The frame time that `percent` of the frames stay within (nearest rank); 0 without frames.
  [[nodiscard]] double Percentile(double percent) const;
  [[nodiscard]] double Longest() const;
  // One line: "frame work over N frames: p50 A ms, p95 B ms, p99 C ms, longest D ms;
  // renderer NAME".
  [[nodiscard]] std::string Summary(const std::string& renderer) const;

 private:
  std::vector<double> frames_;
};

}  // namespace trilane
