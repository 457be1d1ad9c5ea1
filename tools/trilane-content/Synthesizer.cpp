/*
 * Places one note in the mix: Render turns its start time into a frame and sends it down one of
 * two paths. Drums go through DrumHit, which renders a hit once at full level and keeps it in
 * drumHits_ for Render to add at the note's own level. Other voices run through RenderVoice
 * straight into the output, with gain and velocity folded into the Target. Render is const but
 * still fills the cache without a lock, so calls on one instance must not overlap.
 */
#include "tools/trilane-content/Synthesizer.h"

#include <algorithm>
#include <cmath>

namespace trilane {

void Synthesizer::Render(const NoteEvent& note, float gain, StereoBuffer& out) const {
  // Adding 0.5 rounds to the nearest frame; the cast needs a time of zero or later.
  const std::size_t first = static_cast<std::size_t>(note.time * rate_ + 0.5);
  if (!IsDrum(note.instrument)) {
    RenderVoice(note, Target{out, first, gain * note.velocity});
    return;
  }
  const StereoBuffer& hit = DrumHit(note);
  // For drums, velocity counts only here. A drum voice must not read it, or the cache would keep
  // the first hit's velocity for later ones.
  const float level = gain * note.velocity;
  for (std::size_t i = 0; i < hit.Frames() && first + i < out.Frames(); ++i) {
    out.left[first + i] += hit.left[i] * level;
    out.right[first + i] += hit.right[i] * level;
  }
}

bool Synthesizer::IsDrum(Instrument instrument) {
  switch (instrument) {
    case Instrument::Kick:
    case Instrument::Snare:
    case Instrument::Clap:
    case Instrument::ClosedHat:
    case Instrument::OpenHat:
    case Instrument::Shaker:
    case Instrument::Crash:
    case Instrument::Tom: return true;
    default: return false;
  }
}

const StereoBuffer& Synthesizer::DrumHit(const NoteEvent& n) const {
  constexpr int kVariants = 4;
  const int variant = static_cast<int>(SeedOf(n) % kVariants);
  const auto key = std::make_tuple(n.instrument, n.pitch, variant);
  const auto found = drumHits_.find(key);
  if (found != drumHits_.end()) return found->second;
  NoteEvent model = n;
  // Seeding from the variant also makes the stored hit the same whichever note asks for it first.
  model.time = variant;  // gives each variant its own noise
  // Five seconds leaves room for the longest drum, the 4.5 s crash.
  StereoBuffer hit(Samples(5.0));
  RenderVoice(model, Target{hit, 0, 1.0f});
  // Trim the silent end so mixing a hit costs only its sound, and close what is left of
  // its tail with a few milliseconds' fade rather than a click.
  std::size_t length = hit.Frames();
  while (length > 0 && hit.left[length - 1] == 0.0f && hit.right[length - 1] == 0.0f) --length;
  hit.left.resize(length);
  hit.right.resize(length);
  const std::size_t fade = std::min(length, Samples(0.005));
  for (std::size_t i = 0; i < fade; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(fade);
    hit.left[length - 1 - i] *= g;
    hit.right[length - 1 - i] *= g;
  }
  // A std::map does not move its entries, so references handed out earlier stay valid as more hits
  // are added.
  return drumHits_.emplace(key, std::move(hit)).first->second;
}

void Synthesizer::RenderVoice(const NoteEvent& note, const Target& target) const {
  switch (note.instrument) {
    case Instrument::Kick: Kick(note, target); break;
    case Instrument::Snare: Snare(note, target); break;
    case Instrument::Clap: Clap(note, target); break;
    case Instrument::ClosedHat: Hat(note, target, 0.035, 0.25); break;
    case Instrument::OpenHat: Hat(note, target, 0.2, 1.2); break;
    case Instrument::Shaker: Shaker(note, target); break;
    case Instrument::Crash: Crash(note, target); break;
    case Instrument::Tom: Tom(note, target); break;
    case Instrument::Bass: Bass(note, target); break;
    case Instrument::Pad: Pad(note, target); break;
    case Instrument::Keys: Keys(note, target); break;
    case Instrument::Pluck: Pluck(note, target, 0.22, note.pitch % 2 ? -0.4f : 0.4f); break;
    case Instrument::Lead: Lead(note, target); break;
    case Instrument::Bell: Bell(note, target); break;
    case Instrument::Chip: Chip(note, target); break;
    case Instrument::Click: Click(note, target); break;
    case Instrument::Sweep: Sweep(note, target); break;
  }
}

// Drops frames past the end of the buffer, so voices can run their full length without checking.
void Synthesizer::Target::Add(std::size_t i, float l, float r) const {
  const std::size_t frame = first + i;
  if (frame >= out.Frames()) return;
  out.left[frame] += l * gain;
  out.right[frame] += r * gain;
}

// Twelve steps double the frequency: pitch 69 gives 440 Hz, 81 gives 880 and 57 gives 220.
double Synthesizer::Frequency(int pitch) { return 440.0 * std::pow(2.0, (pitch - 69) / 12.0); }

// Time is counted in 1/48000 s whatever rate_ is, so a note keeps its seed at other sample rates.
std::uint64_t Synthesizer::SeedOf(const NoteEvent& n) {
  return static_cast<std::uint64_t>(n.time * 48000.0) * 31 + static_cast<std::uint64_t>(n.pitch) * 7 +
         static_cast<std::uint64_t>(n.instrument);
}

}  // namespace trilane
