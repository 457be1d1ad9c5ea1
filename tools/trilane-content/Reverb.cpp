/*
 * Produces a stereo reverb tail from a mono sum of the input. Both sides get the same signal, and
 * their different delay lengths alone make them differ. Within a side the combs run in parallel
 * and are summed, then the allpasses run in series. The delay buffers live in the object, so a
 * second Process call would continue the tail of the first.
 */
#include "tools/trilane-content/Reverb.h"

namespace trilane {

namespace {
// Delay lengths in samples at 44.1 kHz, mutually prime-ish so the echoes never line up.
constexpr int kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllpasses[] = {556, 441, 341, 225};
constexpr int kSpread = 23;
}  // namespace

Reverb::Reverb(double sampleRate, double roomSize, double damping)
    : feedback_(static_cast<float>(roomSize * 0.28 + 0.7)), damp_(static_cast<float>(damping * 0.4)) {
  // Keeps the delay times the same at other rates: at 48 kHz the 1116 samples become 1214.
  const double scale = sampleRate / 44100.0;
  for (int side = 0; side < 2; ++side) {
    Side& s = side == 0 ? left_ : right_;
    const int extra = side == 0 ? 0 : kSpread;
    for (int length : kCombs) s.combs.push_back(Comb{std::vector<float>(static_cast<std::size_t>((length + extra) * scale), 0.0f)});
    for (int length : kAllpasses)
      s.allpasses.push_back(Allpass{std::vector<float>(static_cast<std::size_t>((length + extra) * scale), 0.0f)});
  }
}

float Reverb::Comb::Process(float input, float feedback, float damp) {
  const float output = buffer[index];
  // A one-pole low-pass inside the loop: a higher damp makes the highs die away faster on each
  // round.
  store = output * (1.0f - damp) + store * damp;
  buffer[index] = input + store * feedback;
  if (++index >= buffer.size()) index = 0;
  return output;
}

float Reverb::Allpass::Process(float input) {
  // Read before the write, so the delay is the full buffer length.
  const float delayed = buffer[index];
  buffer[index] = input + delayed * 0.5f;
  if (++index >= buffer.size()) index = 0;
  return delayed - input;
}

float Reverb::Side::Process(float input, float feedback, float damp) {
  float sum = 0;
  for (Comb& comb : combs) sum += comb.Process(input, feedback, damp);
  for (Allpass& allpass : allpasses) sum = allpass.Process(sum);
  return sum;
}

StereoBuffer Reverb::Process(const StereoBuffer& input) {
  StereoBuffer wet(input.Frames());
  for (std::size_t i = 0; i < input.Frames(); ++i) {
    // Small because eight combs with strong feedback add up.
    const float mono = (input.left[i] + input.right[i]) * 0.015f;
    wet.left[i] = left_.Process(mono, feedback_, damp_);
    wet.right[i] = right_.Process(mono, feedback_, damp_);
  }
  // The result is as long as the input, so a tail beyond it is cut; the input has to include the
  // ring-out.
  return wet;
}

}  // namespace trilane
