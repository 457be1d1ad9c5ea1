#pragma once
#include <optional>
#include <vector>

namespace trilane {

// The player's taps along a steady click: how late each tap came after the nearest click.
// The offset is the median of the taps, once taps far from the first median (a tap missed
// or doubled) are dropped; it needs kTapsNeeded taps that agree.
class AudioCalibration {
 public:
  static constexpr int kTapsNeeded = 8;
  static constexpr double kOutlierSeconds = 0.08;

  void Reset() { taps_.clear(); }
  // A tap `sinceClick` seconds after a click of a track with a click every `beatSeconds`:
  // taken as the nearest click's, so a tap a little early counts as early.
  void AddTap(double sinceClick, double beatSeconds);
  [[nodiscard]] int taps() const { return static_cast<int>(taps_.size()); }
  // The taps' lateness in whole milliseconds; nothing until enough taps agree.
  [[nodiscard]] std::optional<int> OffsetMs() const;

 private:
  [[nodiscard]] static double Median(std::vector<double> values);

  std::vector<double> taps_;  // seconds after the nearest click (negative: before it)
};

}  // namespace trilane
