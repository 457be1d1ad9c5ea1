#pragma once
#include <cstdint>
#include <map>
#include <tuple>

#include "tools/trilane-content/Mood.h"
#include "tools/trilane-content/NoteEvent.h"
#include "tools/trilane-content/StereoBuffer.h"

namespace trilane {

// Renders single notes: synthesized drums (pitch-swept kick, noise snares and claps,
// metallic hats and cymbals, toms) and tonal voices (bass, pad, electric piano, pluck,
// lead, bell, interface blips). Each note is added into a buffer at its own time.
class Synthesizer {
 public:
  Synthesizer(double sampleRate, const Mood& mood) : rate_(sampleRate), mood_(mood) {}

  void Render(const NoteEvent& note, float gain, StereoBuffer& out) const;

 private:
  // A small noise generator per note, seeded from the note so renders repeat exactly.
  class Noise {
   public:
    explicit Noise(std::uint64_t seed) : state_(seed * 2654435761u + 0x9E3779B97F4A7C15ull) {}
    float Next() {
      state_ ^= state_ << 13;
      state_ ^= state_ >> 7;
      state_ ^= state_ << 17;
      return static_cast<float>(static_cast<double>(state_ >> 11) / 4503599627370496.0 - 1.0);
    }

   private:
    std::uint64_t state_;
  };

  struct Target {
    StereoBuffer& out;
    std::size_t first;
    float gain;
    void Add(std::size_t i, float l, float r) const;
  };

  void Kick(const NoteEvent& n, const Target& t) const;
  void Snare(const NoteEvent& n, const Target& t) const;
  void Clap(const NoteEvent& n, const Target& t) const;
  void Hat(const NoteEvent& n, const Target& t, double decay, double seconds) const;
  void Shaker(const NoteEvent& n, const Target& t) const;
  void Crash(const NoteEvent& n, const Target& t) const;
  void Tom(const NoteEvent& n, const Target& t) const;
  void Bass(const NoteEvent& n, const Target& t) const;
  void Pad(const NoteEvent& n, const Target& t) const;
  void Keys(const NoteEvent& n, const Target& t) const;
  void Pluck(const NoteEvent& n, const Target& t, double decay, float pan) const;
  void Lead(const NoteEvent& n, const Target& t) const;
  void Bell(const NoteEvent& n, const Target& t) const;
  void Chip(const NoteEvent& n, const Target& t) const;
  void Click(const NoteEvent& n, const Target& t) const;
  void Sweep(const NoteEvent& n, const Target& t) const;

  // Drums sound the same at every hit but for their level, so each is rendered once (in a
  // few variants, so repeated hats are not identical) and mixed in from the cache.
  [[nodiscard]] static bool IsDrum(Instrument instrument);
  const StereoBuffer& DrumHit(const NoteEvent& n) const;
  void RenderVoice(const NoteEvent& note, const Target& target) const;

  [[nodiscard]] std::size_t Samples(double seconds) const { return static_cast<std::size_t>(seconds * rate_); }
  [[nodiscard]] static double Frequency(int pitch);
  [[nodiscard]] static std::uint64_t SeedOf(const NoteEvent& n);

  double rate_;
  Mood mood_;
  mutable std::map<std::tuple<Instrument, int, int>, StereoBuffer> drumHits_;
};

}  // namespace trilane
