#pragma once
#include <string>
#include <vector>

namespace trilane {

enum class DrumStyle { FourOnFloor, Backbeat, BoomBap, Funk, Breakbeat };
enum class BassStyle { Offbeat, Drive, Sustained, Syncopated, Rolling };
enum class ChordStyle { Pad, Keys, Stabs };
enum class LeadVoice { Pluck, Saw, Square, Bell };

// How a theme sounds: tempo, scale, harmony, grooves and timbres. One mood per visual
// theme of the catalogue, so a song's look and sound belong together.
struct Mood {
  std::string name;
  int theme = 1;
  int bpmLow = 120;
  int bpmHigh = 128;
  std::vector<int> scale;                       // semitones above the tonic, seven degrees
  std::vector<std::vector<int>> progressions;   // four chords each, as scale degrees 0..6
  std::vector<int> buildChords;                 // four bars before a chorus
  bool sevenths = false;
  double swing = 0;        // share of a sixteenth the off sixteenths are late by
  DrumStyle drums = DrumStyle::FourOnFloor;
  BassStyle bass = BassStyle::Offbeat;
  ChordStyle chords = ChordStyle::Pad;
  LeadVoice lead = LeadVoice::Pluck;
  bool arpeggio = false;
  bool sidechain = false;  // pads and bass duck under the kick
  double brightness = 1;   // scales filter cutoffs
  double reverb = 0.25;    // reverb send of the melodic parts

  // The mood of a catalogue theme, 1..6.
  [[nodiscard]] static Mood ForTheme(int theme);
};

}  // namespace trilane
