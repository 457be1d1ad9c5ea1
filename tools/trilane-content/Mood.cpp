/*
 * Holds the musical settings of six moods, one builder function each, and selects among them by
 * theme number. A builder starts from a default Mood and sets only what differs, so omitted fields
 * such as swing or sidechain keep the defaults of the struct. ForTheme then stamps the requested
 * number on the result.
 */
#include "tools/trilane-content/Mood.h"

namespace trilane {

namespace {

// Each scale needs seven entries, because Harmony indexes it with a degree modulo 7. In major,
// degree 9 is one octave plus entry 2, which gives 12 + 4 = 16 semitones above the tonic.
const std::vector<int> kMajor{0, 2, 4, 5, 7, 9, 11};
const std::vector<int> kMinor{0, 2, 3, 5, 7, 8, 10};
// The seventh step is 11 instead of 10, which makes the chord on degree 4 major (7, 11, 14). Each
// Anthem progression ends on that chord.
const std::vector<int> kHarmonicMinor{0, 2, 3, 5, 7, 8, 11};
// The raised sixth step, 9 instead of 8, makes the chord on degree 3 major (5, 9, 12), while the
// tonic chord stays minor.
const std::vector<int> kDorian{0, 2, 3, 5, 7, 9, 10};
// The raised fourth step, 6, makes the chord on degree 1 major (2, 6, 9).
const std::vector<int> kLydian{0, 2, 4, 6, 7, 9, 11};

Mood Sunrise() {
  Mood m;
  m.name = "Sunrise pop";
  m.bpmLow = 118;
  m.bpmHigh = 128;
  m.scale = kMajor;
  m.progressions = {{0, 4, 5, 3}, {5, 3, 0, 4}, {0, 5, 3, 4}, {3, 0, 4, 5}};
  m.buildChords = {3, 3, 4, 4};
  m.drums = DrumStyle::FourOnFloor;
  m.bass = BassStyle::Offbeat;
  m.chords = ChordStyle::Pad;
  m.lead = LeadVoice::Pluck;
  m.arpeggio = true;
  m.sidechain = true;
  m.brightness = 1.1;
  m.reverb = 0.25;
  return m;
}

Mood NightDrive() {
  Mood m;
  m.name = "Night drive";
  m.bpmLow = 138;
  m.bpmHigh = 150;
  m.scale = kMinor;
  m.progressions = {{0, 5, 2, 6}, {0, 6, 5, 6}, {5, 6, 0, 0}, {0, 3, 5, 4}};
  m.buildChords = {5, 5, 6, 6};
  m.drums = DrumStyle::Backbeat;
  m.bass = BassStyle::Drive;
  m.chords = ChordStyle::Pad;
  m.lead = LeadVoice::Saw;
  m.arpeggio = true;
  m.sidechain = true;
  m.brightness = 0.9;
  m.reverb = 0.3;
  return m;
}

Mood RainyDay() {
  Mood m;
  m.name = "Rainy day";
  m.bpmLow = 90;
  m.bpmHigh = 98;
  m.scale = kDorian;
  m.progressions = {{0, 3, 0, 3}, {1, 4, 0, 0}, {0, 6, 3, 3}, {5, 4, 1, 4}};
  m.buildChords = {3, 3, 4, 4};
  m.sevenths = true;
  // At 90 BPM a sixteenth lasts about 167 ms, so 0.28 of it delays the off sixteenths by about 47
  // ms.
  m.swing = 0.28;
  m.drums = DrumStyle::BoomBap;
  m.bass = BassStyle::Sustained;
  m.chords = ChordStyle::Keys;
  m.lead = LeadVoice::Pluck;  // a soft plucked line over the piano
  m.brightness = 0.7;
  m.reverb = 0.35;
  return m;
}

Mood Anthem() {
  Mood m;
  m.name = "Anthem";
  m.bpmLow = 126;
  m.bpmHigh = 136;
  m.scale = kHarmonicMinor;
  m.progressions = {{0, 5, 3, 4}, {5, 3, 0, 4}, {0, 3, 5, 4}, {0, 0, 5, 4}};
  m.buildChords = {5, 5, 4, 4};
  m.drums = DrumStyle::FourOnFloor;
  m.bass = BassStyle::Offbeat;
  m.chords = ChordStyle::Pad;
  m.lead = LeadVoice::Saw;
  m.arpeggio = true;
  m.sidechain = true;
  m.brightness = 1.0;
  m.reverb = 0.35;
  return m;
}

// Sidechain stays off here, so in SongRenderer the kick ducks the bass but not the chords.
Mood Groove() {
  Mood m;
  m.name = "Groove";
  m.bpmLow = 102;
  m.bpmHigh = 114;
  m.scale = kDorian;
  m.progressions = {{0, 3, 0, 3}, {0, 0, 3, 6}, {0, 2, 3, 4}, {3, 3, 0, 0}};
  m.buildChords = {3, 3, 4, 4};
  m.sevenths = true;
  m.swing = 0.14;
  m.drums = DrumStyle::Funk;
  m.bass = BassStyle::Syncopated;
  m.chords = ChordStyle::Stabs;
  m.lead = LeadVoice::Square;
  m.brightness = 1.0;
  m.reverb = 0.2;
  return m;
}

Mood Starlight() {
  Mood m;
  m.name = "Starlight";
  m.bpmLow = 150;
  m.bpmHigh = 160;
  m.scale = kLydian;
  m.progressions = {{0, 1, 5, 4}, {0, 1, 0, 1}, {5, 4, 0, 1}, {0, 4, 5, 1}};
  m.buildChords = {5, 5, 4, 4};
  m.sevenths = true;
  m.drums = DrumStyle::Breakbeat;
  m.bass = BassStyle::Rolling;
  m.chords = ChordStyle::Pad;
  m.lead = LeadVoice::Bell;
  m.arpeggio = true;
  m.brightness = 1.2;
  m.reverb = 0.4;
  return m;
}

}  // namespace

Mood Mood::ForTheme(int theme) {
  Mood mood;
  switch (theme) {
    case 2: mood = NightDrive(); break;
    case 3: mood = RainyDay(); break;
    case 4: mood = Anthem(); break;
    case 5: mood = Groove(); break;
    case 6: mood = Starlight(); break;
    // Theme 1 and any number outside 2 to 6 get this mood.
    default: mood = Sunrise(); break;
  }
  // Set after the switch because the builders leave theme at 1. An unlisted number is kept as
  // given, although the sound is that of theme 1.
  mood.theme = theme;
  return mood;
}

}  // namespace trilane
