#include "tools/trilane-content/Synthesizer.h"

#include <cmath>

namespace trilane {

void Synthesizer::Render(const NoteEvent& note, float gain, StereoBuffer& out) const {
  const Target target{out, static_cast<std::size_t>(note.time * rate_ + 0.5), gain * note.velocity};
  switch (note.instrument) {
    case Instrument::Kick: Kick(note, target); break;
    case Instrument::Snare: Snare(note, target); break;
    case Instrument::Clap: Clap(note, target); break;
    case Instrument::ClosedHat: Hat(note, target, 0.035, 0.15); break;
    case Instrument::OpenHat: Hat(note, target, 0.2, 0.6); break;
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

void Synthesizer::Target::Add(std::size_t i, float l, float r) const {
  const std::size_t frame = first + i;
  if (frame >= out.Frames()) return;
  out.left[frame] += l * gain;
  out.right[frame] += r * gain;
}

double Synthesizer::Frequency(int pitch) { return 440.0 * std::pow(2.0, (pitch - 69) / 12.0); }

std::uint64_t Synthesizer::SeedOf(const NoteEvent& n) {
  return static_cast<std::uint64_t>(n.time * 48000.0) * 31 + static_cast<std::uint64_t>(n.pitch) * 7 +
         static_cast<std::uint64_t>(n.instrument);
}

}  // namespace trilane
