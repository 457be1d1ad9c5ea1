/*
 * Renders a score to a finished stereo mix. Each note is synthesized into one of five group buses,
 * the kicks then duck the bass and sometimes the harmony, and both harmony and melody lose their
 * low end. Room, harmony, melody and echo feed a shared reverb send, and the dry buses, echo and
 * reverb are summed. Finish sets the loudness and fades last, because it has to measure the
 * complete mix. The buses share one length, which the mixing loops rely on.
 */
#include "tools/trilane-content/SongRenderer.h"

#include <algorithm>
#include <cmath>

#include "tools/trilane-content/Dynamics.h"
#include "tools/trilane-content/Filter.h"
#include "tools/trilane-content/Reverb.h"
#include "tools/trilane-content/StereoDelay.h"
#include "tools/trilane-content/Synthesizer.h"

namespace trilane {

namespace {

// DrumRoom is apart from Drums because only the former feeds the reverb; kick, hats and shaker
// stay dry.
enum class Group { Drums, DrumRoom, Bass, Harmony, Melody };

struct Channel {
  Group group;
  float gain;
};

// The gain is applied while the note is rendered, so it also sets how much of the instrument
// reaches the reverb and echo.
Channel ChannelOf(Instrument instrument) {
  switch (instrument) {
    case Instrument::Kick: return {Group::Drums, 0.42f};
    case Instrument::Snare: return {Group::DrumRoom, 0.7f};
    case Instrument::Clap: return {Group::DrumRoom, 0.65f};
    case Instrument::ClosedHat: return {Group::Drums, 0.6f};
    case Instrument::OpenHat: return {Group::Drums, 0.5f};
    case Instrument::Shaker: return {Group::Drums, 0.45f};
    case Instrument::Crash: return {Group::DrumRoom, 0.3f};
    case Instrument::Tom: return {Group::DrumRoom, 0.5f};
    case Instrument::Bass: return {Group::Bass, 0.5f};
    case Instrument::Pad: return {Group::Harmony, 0.3f};
    case Instrument::Keys: return {Group::Harmony, 0.35f};
    case Instrument::Pluck: return {Group::Harmony, 0.3f};
    case Instrument::Lead: return {Group::Melody, 0.8f};
    case Instrument::Bell: return {Group::Melody, 0.7f};
    case Instrument::Chip: return {Group::Melody, 0.5f};
    case Instrument::Click: return {Group::Melody, 0.6f};
    case Instrument::Sweep: return {Group::DrumRoom, 0.08f};
  }
  return {Group::Melody, 0.3f};
}

void HighPass(StereoBuffer& audio, double cutoff, double rate) {
  // One filter per side, since each carries the history of its own signal.
  Filter left(Filter::Mode::HighPass), right(Filter::Mode::HighPass);
  for (std::size_t i = 0; i < audio.Frames(); ++i) {
    audio.left[i] = left.Process(audio.left[i], cutoff, rate);
    audio.right[i] = right.Process(audio.right[i], cutoff, rate);
  }
}

// Runs over the frames of the target, so the source must be at least as long.
void MixInto(StereoBuffer& target, const StereoBuffer& source, float gain) {
  for (std::size_t i = 0; i < target.Frames(); ++i) {
    target.left[i] += source.left[i] * gain;
    target.right[i] += source.right[i] * gain;
  }
}

// A gentle high shelf: a little extra sparkle on top of the whole mix.
void AddAir(StereoBuffer& audio, double from, float amount, double rate) {
  Filter left(Filter::Mode::HighPass), right(Filter::Mode::HighPass);
  for (std::size_t i = 0; i < audio.Frames(); ++i) {
    audio.left[i] += amount * left.Process(audio.left[i], from, rate);
    audio.right[i] += amount * right.Process(audio.right[i], from, rate);
  }
}

}  // namespace

StereoBuffer SongRenderer::Render(const Score& score, Master master) const {
  // The extra frame covers the rounding down and keeps the buffers from being empty: a length of 0
  // still gives one frame.
  const std::size_t frames = static_cast<std::size_t>(score.length * rate_) + 1;
  StereoBuffer drums(frames), room(frames), bass(frames), harmony(frames), melody(frames);
  const Synthesizer synth(rate_, score.mood);
  for (const NoteEvent& note : score.events) {
    const Channel channel = ChannelOf(note.instrument);
    StereoBuffer* bus = &melody;
    switch (channel.group) {
      case Group::Drums: bus = &drums; break;
      case Group::DrumRoom: bus = &room; break;
      case Group::Bass: bus = &bass; break;
      case Group::Harmony: bus = &harmony; break;
      case Group::Melody: break;
    }
    synth.Render(note, channel.gain, *bus);
  }
  // The kick owns the low end and the beat: bass always, pads in the dance moods.
  Duck(score, bass, 0.35);
  // Ducking comes after the note loop because it scales whatever is already on the bus.
  if (score.mood.sidechain) Duck(score, harmony, 0.55);
  HighPass(harmony, 140, rate_);
  HighPass(melody, 180, rate_);

  StereoBuffer send(frames);
  MixInto(send, room, 0.25f);
  MixInto(send, harmony, static_cast<float>(score.mood.reverb));
  MixInto(send, melody, static_cast<float>(score.mood.reverb * 0.8));
  // The tempo must not be zero. At 120 BPM a beat is 0.5 s, and three quarters of it, a dotted
  // eighth, is 0.375 s.
  const double beat = 60.0 / score.bpm;
  StereoBuffer echo = StereoDelay(rate_, beat * 0.75, 0.35).Process(melody);
  MixInto(send, echo, 0.3f);
  // Thins the send before the reverb, so that bass energy does not build up in the tail.
  HighPass(send, 250, rate_);
  const StereoBuffer wet = Reverb(rate_, 0.82, 0.45).Process(send);

  StereoBuffer mix(frames);
  MixInto(mix, drums, 1.0f);
  MixInto(mix, room, 1.0f);
  MixInto(mix, bass, 1.0f);
  MixInto(mix, harmony, 1.0f);
  MixInto(mix, melody, 1.0f);
  MixInto(mix, echo, 0.22f);
  MixInto(mix, wet, 1.0f);
  HighPass(mix, 28, rate_);
  // Comes before Finish, so the limiter also sees the peaks this adds.
  AddAir(mix, 5000, 0.6f, rate_);
  Finish(mix, master);
  return mix;
}

// Builds one gain curve from the kicks and applies it to both sides at the end. Note times must
// not be negative; a kick beyond the end of the bus has no effect.
void SongRenderer::Duck(const Score& score, StereoBuffer& bus, double depth) const {
  std::vector<float> gain(bus.Frames(), 1.0f);
  for (const NoteEvent& note : score.events) {
    if (note.instrument != Instrument::Kick) continue;
    const std::size_t first = static_cast<std::size_t>(note.time * rate_);
    const std::size_t count = static_cast<std::size_t>(0.4 * rate_);
    for (std::size_t i = 0; i < count && first + i < gain.size(); ++i) {
      const double s = static_cast<double>(i) / rate_;
      // Ramps in over 4 ms to avoid a click, then recovers exponentially. With depth 0.55 and
      // velocity 1 the gain falls to about 0.47 at 4 ms and is back at about 0.98 after 0.4 s,
      // where the loop stops.
      const double dip = depth * note.velocity * std::min(1.0, s / 0.004) * std::exp(-s / 0.12);
      // Taking the minimum keeps overlapping kicks from adding up to a deeper dip.
      gain[first + i] = std::min(gain[first + i], static_cast<float>(1.0 - dip));
    }
  }
  for (std::size_t i = 0; i < bus.Frames(); ++i) {
    bus.left[i] *= gain[i];
    bus.right[i] *= gain[i];
  }
}

void SongRenderer::Finish(StereoBuffer& mix, Master master) const {
  const Dynamics dynamics(rate_);
  if (master == Master::Effect) {
    const double peak = Dynamics::Peak(mix);
    // Silence has a peak of 0 and is skipped to avoid a division by zero. The target of 0.7 lies
    // below the limiter's ceiling.
    if (peak > 0) Dynamics::Scale(mix, 0.7 / peak);
    dynamics.Limit(mix, kCeiling, 0.002, 0.05);
  } else {
    // Bring the mix to a working level, glue it, then set the loudness and catch the peaks.
    const double rms = Dynamics::Rms(mix);
    // The compressor threshold is a fixed level, so the mix is first brought to a known RMS: one
    // measured at 0.06 is doubled.
    if (rms > 0) Dynamics::Scale(mix, 0.12 / rms);
    dynamics.Compress(mix, -16.0, 2.2, 0.012, 0.18);
    // Measured again because compression changed the level. The limiter has to follow this gain,
    // which can lift peaks over the ceiling.
    const double glued = Dynamics::Rms(mix);
    if (glued > 0) Dynamics::Scale(mix, 0.17 / glued);
    dynamics.Limit(mix, kCeiling, 0.004, 0.08);
  }
  // A short fade-in against clicks, and a fade over the end of the ring-out.
  const std::size_t in = std::min(mix.Frames(), static_cast<std::size_t>(0.004 * rate_));
  const double outSeconds = master == Master::Song ? 2.5 : 0.15;
  // The minimum keeps the fade inside a mix shorter than the fade itself.
  const std::size_t out = std::min(mix.Frames(), static_cast<std::size_t>(outSeconds * rate_));
  for (std::size_t i = 0; i < in; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(in);
    mix.left[i] *= g;
    mix.right[i] *= g;
  }
  for (std::size_t i = 0; i < out; ++i) {
    const std::size_t k = mix.Frames() - out + i;
    const float g = 1.0f - static_cast<float>(i) / static_cast<float>(out);
    // The squared curve drops faster at first: halfway through, the gain is 0.25.
    mix.left[k] *= g * g;
    mix.right[k] *= g * g;
  }
}

}  // namespace trilane
