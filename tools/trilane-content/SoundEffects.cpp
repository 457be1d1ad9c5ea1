/*
 * Builds each short game sound as a small score, from a hand-written list of notes whose times are
 * already in seconds. The public function holds the lists and passes each one with its name to a
 * helper, which copies the notes into events, sets the mood and works out the length. Nothing is
 * rendered here and no state is kept, so every call builds the full set afresh.
 */
#include "tools/trilane-content/SoundEffects.h"

#include <algorithm>

namespace trilane {

namespace {

// One row of the tables below, filled by position: swapping time and duration would still compile,
// so keep the field order and the rows in step.
struct Note {
  Instrument instrument;
  double time;
  double duration;
  int pitch;
  float velocity;
};

// Bar, step and accent keep their NoteEvent defaults, since these sounds have no arrangement.
SoundEffects::Effect Make(std::string name, std::vector<Note> notes, LeadVoice lead = LeadVoice::Saw) {
  SoundEffects::Effect effect;
  effect.name = std::move(name);
  // This assignment replaces the whole mood, so the lead and reverb overrides must come after it.
  effect.score.mood = Mood::ForTheme(1);
  effect.score.mood.lead = lead;
  effect.score.mood.reverb = 0.2;
  effect.score.bpm = 120;
  double end = 0;
  for (const Note& n : notes) {
    NoteEvent event;
    event.instrument = n.instrument;
    event.time = n.time;
    event.duration = n.duration;
    event.pitch = n.pitch;
    event.velocity = n.velocity;
    effect.score.events.push_back(event);
    // Rows need not be in time order, so the latest end is tracked: in "victory" the last row ends
    // at 0.55 s, but the pads last until 0.95 + 1.3 = 2.25 s.
    end = std::max(end, n.time + n.duration);
  }
  // For "buy" the last end is 0.2 + 0.25 = 0.45 s, giving 0.95 s of audio; an empty list would
  // give 0.5 s.
  effect.score.length = end + 0.5;  // room for the release and a little room sound
  effect.score.finalHit = end;
  return effect;
}

}  // namespace

std::vector<SoundEffects::Effect> SoundEffects::All() {
  using I = Instrument;
  // Rows sharing a start time sound together, so move them as a group: in "unlock_character" the
  // sweep ends at 0.5 s, just as the chord, first bell, crash and kick begin.
  return {
      Make("buy", {{I::Bell, 0.0, 0.1, 84, 0.8f}, {I::Bell, 0.06, 0.1, 88, 0.8f}, {I::Bell, 0.12, 0.3, 91, 0.9f},
                   {I::Chip, 0.2, 0.25, 96, 0.6f}, {I::Shaker, 0.0, 0.1, 70, 0.8f}, {I::Shaker, 0.12, 0.1, 70, 0.6f}}),
      Make("defeat", {{I::Lead, 0.0, 0.33, 67, 0.8f}, {I::Lead, 0.4, 0.33, 66, 0.8f}, {I::Lead, 0.8, 0.33, 65, 0.8f},
                      {I::Lead, 1.2, 1.1, 64, 0.85f}, {I::Pad, 1.2, 1.2, 48, 0.7f}, {I::Pad, 1.2, 1.2, 51, 0.7f},
                      {I::Pad, 1.2, 1.2, 55, 0.7f}, {I::Tom, 1.2, 0.3, 41, 0.7f}}),
      Make("getcoins", {{I::Chip, 0.0, 0.07, 83, 0.9f}, {I::Chip, 0.07, 0.3, 88, 0.9f}, {I::Chip, 0.16, 0.06, 83, 0.5f},
                        {I::Chip, 0.22, 0.3, 88, 0.5f}}),
      Make("star_collect", {{I::Bell, 0.0, 0.2, 84, 0.7f}, {I::Bell, 0.05, 0.2, 88, 0.75f}, {I::Bell, 0.1, 0.2, 91, 0.8f},
                            {I::Bell, 0.15, 0.2, 96, 0.85f}, {I::Bell, 0.2, 0.5, 100, 0.9f}, {I::Sweep, 0.0, 0.3, 60, 0.6f}}),
      Make("unlock_character", {{I::Sweep, 0.0, 0.5, 60, 0.9f}, {I::Pad, 0.5, 1.0, 60, 0.8f}, {I::Pad, 0.5, 1.0, 64, 0.8f},
                                {I::Pad, 0.5, 1.0, 67, 0.8f}, {I::Pad, 0.5, 1.0, 72, 0.8f}, {I::Bell, 0.5, 0.6, 84, 0.9f},
                                {I::Bell, 0.62, 0.8, 91, 0.8f}, {I::Crash, 0.5, 1.0, 49, 0.5f}, {I::Kick, 0.5, 0.2, 36, 0.8f}}),
      Make("victory", {{I::Lead, 0.0, 0.12, 67, 0.85f}, {I::Lead, 0.15, 0.12, 72, 0.85f}, {I::Lead, 0.3, 0.12, 76, 0.85f},
                       {I::Lead, 0.45, 0.45, 79, 0.9f}, {I::Lead, 0.95, 1.0, 84, 1.0f}, {I::Pad, 0.95, 1.3, 60, 0.8f},
                       {I::Pad, 0.95, 1.3, 64, 0.8f}, {I::Pad, 0.95, 1.3, 67, 0.8f}, {I::Crash, 0.95, 1.2, 49, 0.6f},
                       {I::Kick, 0.95, 0.2, 36, 0.9f}, {I::Snare, 0.0, 0.1, 38, 0.5f}, {I::Snare, 0.15, 0.1, 38, 0.5f},
                       {I::Snare, 0.3, 0.1, 38, 0.6f}, {I::Snare, 0.45, 0.1, 38, 0.7f}}),
      Make("btnclick", {{I::Click, 0.0, 0.09, 84, 0.9f}}),
      Make("btnclick1", {{I::Click, 0.0, 0.09, 79, 0.9f}}),
      Make("btnclick2", {{I::Click, 0.0, 0.09, 91, 0.8f}}),
      Make("btnclick3", {{I::Click, 0.0, 0.09, 74, 0.9f}, {I::Bell, 0.0, 0.1, 96, 0.3f}}),
      // The weapons: the runner's blade swishes through the air and rings on the hit; the
      // archer's string twangs low and the arrow hisses away.
      Make("sword", {{I::Sweep, 0.0, 0.1, 76, 0.8f}, {I::Shaker, 0.02, 0.08, 70, 0.7f}, {I::Bell, 0.07, 0.3, 100, 0.6f},
                     {I::Bell, 0.07, 0.25, 107, 0.35f}}),
      Make("bow", {{I::Pluck, 0.0, 0.25, 43, 0.95f}, {I::Pluck, 0.0, 0.18, 55, 0.5f}, {I::Sweep, 0.02, 0.16, 84, 0.5f},
                   {I::Shaker, 0.04, 0.1, 70, 0.5f}}),
  };
}

}  // namespace trilane
