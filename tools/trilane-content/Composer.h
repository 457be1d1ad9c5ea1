#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "tools/trilane-content/Harmony.h"
#include "tools/trilane-content/Score.h"
#include "tools/trilane-content/SeededRandom.h"

namespace trilane {

// Writes a song in a mood: picks a tempo, key and form (intro, verses, builds, choruses,
// a breakdown, an outro and a final hit) and then the parts bar by bar: drums, bass,
// chords, arpeggio and a motif-based lead melody. Swing and a little human timing are
// applied here, so the notes in the score are exactly where they will sound.
class Composer {
 public:
  Composer(Mood mood, std::uint64_t seed);

  // A song of about `targetSeconds`; `bpm` 0 lets the mood choose the tempo.
  [[nodiscard]] Score Compose(double targetSeconds, int bpm = 0);

 private:
  struct Cell {
    std::vector<std::pair<int, int>> notes;  // (sixteenth, length in sixteenths)
  };
  // The melodic idea of a kind of section, reused every time the section comes back.
  struct Motif {
    Cell a, b, answer, open, close;  // bars of a phrase: a b a open, a answer a close
    std::vector<int> contourA, contourB, contourAnswer;
  };

  void PlanForm(double targetSeconds);
  void PlanChords();
  void PlanMotifs();
  [[nodiscard]] int ChordAt(int bar) const { return barChords_[static_cast<std::size_t>(bar)]; }
  [[nodiscard]] double TimeOf(int bar, double step) const;
  [[nodiscard]] double Sixteenth() const { return 15.0 / bpm_; }
  void Add(Instrument instrument, int bar, int step, double lengthSteps, int pitch, float velocity, double humanise);

  void WriteDrums(const Section& section);
  void WriteDrumBar(const Section& section, int bar, int barInSection);
  void WriteFill(int bar);
  void WriteBuildRoll(int bar, int barInSection);
  void WriteBass(const Section& section);
  void WriteChords(const Section& section);
  void WriteArpeggio(const Section& section);
  void WriteLead(const Section& section);
  void WriteMelodyBar(const Cell& cell, const std::vector<int>& intervals, int bar, int& degree, int low, int high,
                      float velocity, bool doubled);
  void WriteCadenceBar(const Cell& cell, int bar, int& degree, int target, float velocity, bool doubled);
  void WriteEnding(const Section& section);
  // The last chorus (and what follows) steps up a key: the classic lift of a final chorus.
  void LiftLastChorus(int semitones);
  void DoubleLastAnOctaveUp();  // thickens a chorus melody, sounding with the note itself

  [[nodiscard]] Motif MakeMotif(const std::vector<Cell>& body, const std::vector<Cell>& cadences);
  [[nodiscard]] std::vector<int> MakeContour(std::size_t notes);
  [[nodiscard]] Instrument LeadInstrument() const;
  [[nodiscard]] int BassPitch(int degree) const;

  Mood mood_;
  SeededRandom rng_;
  Harmony harmony_;
  double bpm_ = 120;
  double leadIn_ = 0.1;
  std::vector<Section> sections_;
  std::vector<int> barChords_;
  std::vector<int> verseProgression_;
  std::vector<int> chorusProgression_;
  Motif verseMotif_, chorusMotif_, breakdownMotif_;
  Score score_;
};

}  // namespace trilane
