#pragma once

namespace trilane {

// Every sound the synthesizer can make. Drums ignore the pitch.
enum class Instrument {
  Kick,
  Snare,
  Clap,
  ClosedHat,
  OpenHat,
  Shaker,
  Crash,
  Tom,
  Bass,
  Pad,
  Keys,   // electric piano
  Pluck,  // arpeggios and stabs
  Lead,
  Bell,
  Chip,   // square blips of the interface sounds
  Click,
  Sweep,  // rising filtered noise
};

// One note the composer wrote, in seconds of the rendered song: the synthesizer renders
// exactly these, and the charts are picked from them.
struct NoteEvent {
  double time = 0;      // seconds from the start of the audio
  double duration = 0;  // seconds the note is held (drums: ignored)
  int pitch = 60;       // MIDI note number
  float velocity = 1;   // 0..1
  Instrument instrument = Instrument::Kick;
  int bar = 0;          // bar of the arrangement the note belongs to
  int step = 0;         // sixteenth of the bar, 0..15, before swing and humanising
  bool accent = false;  // a section's downbeat or the final hit
};

}  // namespace trilane
