#include "analysis/HiddenOnsets.h"

#include <algorithm>

#include "analysis/FluxNeighbourhood.h"

namespace trilane {
namespace {

// Above 8 kHz little but cymbals and the noise of hits sounds: a peak there counts when it
// rises 15 times out of the median of its second and reaches 3 % of the loudest hit of it,
// and it must be a sound at all (a dull recording leaves only the encoder's noise up there,
// a few hundred times below this).
constexpr float kHighBackgroundRatio = 15.0f;
constexpr float kHighMinFlux = 0.3f;
constexpr float kHighShareOfLoudest = 0.03f;
constexpr double kHighLoudestSeconds = 1.0;
// At least this share of the bands from 1.5 to 6 kHz must double at once.
constexpr float kBroadShare = 0.15f;
// The novelty stays low through held sounds: a smaller rise above the mean around it is
// already a new note.
constexpr float kNoveltyRise = 0.3f;
// A hidden onset this close to one found already is that onset.
constexpr double kApartSeconds = 0.05;
bool FollowsTooClosely(const std::vector<int>& frames, int n, double fps) {
  return !frames.empty() && n - frames.back() <= FramesIn(FluxNeighbourhood::kCombineSeconds, fps);
}

// Keeps the frames of `candidates` that lie farther than kApartSeconds from every frame of
// `taken`, adding them to it.
void AddApart(const std::vector<int>& candidates, std::vector<int>& taken, std::vector<int>& added, double fps) {
  const int apart = FramesIn(kApartSeconds, fps);
  for (int n : candidates) {
    const auto next = std::lower_bound(taken.begin(), taken.end(), n);
    const bool nearNext = next != taken.end() && *next - n < apart;
    const bool nearPrevious = next != taken.begin() && n - *(next - 1) < apart;
    if (nearNext || nearPrevious) continue;
    taken.insert(next, n);
    added.push_back(n);
  }
}

}  // namespace

std::vector<int> HiddenOnsets::Frames(const HiddenOnsetSignals& signals, const std::vector<int>& found, double fps) {
  std::vector<int> taken = found, added;
  AddApart(FluxNeighbourhood::OnsetFrames(signals.slowFlux, fps), taken, added, fps);
  AddApart(FluxNeighbourhood::OnsetFrames(signals.novelty, fps, kNoveltyRise), taken, added, fps);
  AddApart(HighFrames(signals.highFlux, fps), taken, added, fps);
  AddApart(BroadFrames(signals.broadRise, fps), taken, added, fps);
  std::sort(added.begin(), added.end());
  return added;
}

std::vector<int> HiddenOnsets::HighFrames(const std::vector<float>& highFlux, double fps) {
  std::vector<int> frames;
  FluxNeighbourhood around(highFlux, fps);
  for (int n = 1; n < static_cast<int>(highFlux.size()); ++n) {
    const float value = highFlux[n];
    if (value < kHighMinFlux || !around.IsLocalMax(n) || FollowsTooClosely(frames, n, fps)) continue;
    if (value < kHighBackgroundRatio * around.ContextMedian(n)) continue;
    if (value < kHighShareOfLoudest * around.LargestWithin(n, kHighLoudestSeconds)) continue;
    frames.push_back(n);
  }
  return frames;
}

std::vector<int> HiddenOnsets::BroadFrames(const std::vector<float>& broadRise, double fps) {
  std::vector<int> frames;
  const FluxNeighbourhood around(broadRise, fps);
  for (int n = 1; n < static_cast<int>(broadRise.size()); ++n) {
    if (broadRise[n] < kBroadShare || !around.IsLocalMax(n) || FollowsTooClosely(frames, n, fps)) continue;
    frames.push_back(n);
  }
  return frames;
}

}  // namespace trilane
