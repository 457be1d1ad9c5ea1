#pragma once
#include <string>
#include <vector>

#include "core/NoteData.h"
#include "engine/Result.h"
#include "gameplay/AutoPlayer.h"

namespace trilane {

class World;

// What a played level came to, as the headless run prints it.
struct LevelResult {
  bool slash = true;
  bool easy = false;
  int notes = 0;
  int monsters = 0;  // placed
  int kills = 0;
  int heartsLost = 0;
  int stars = 0;
  int score = 0;
  int currency = 0;
  int continuesOffered = 0;
  bool complete = false;  // reached the end; otherwise a game over
  float clock = 0;        // the level clock at the result

  // One line: {"mode":"slash","notes":N,...,"result":"complete","clock":T}; an Easy level
  // says so after its mode ("difficulty":"easy").
  [[nodiscard]] std::string ToJson() const;
};

// One level played without a window at 60 frames per second of simulated time, from the
// scene load through the tap that starts it to its result. The player is an AutoPlayer;
// a continue on offer is taken at once (as if the video was watched) unless declined.
class LevelRun {
 public:
  struct Options {
    bool autoplay = false;  // off: only the taps that start and resume the level
    int missEvery = 0;
    bool declineContinue = false;
    float reactionSeconds = 0;    // with autoplay: the player's limits, see AutoPlayer
    float laneChangeSeconds = 0;
  };

  static constexpr float kFrameSeconds = 1.0f / 60;

  // Makes `notes` the chart of the current song, `songName` of ground theme `theme`, in
  // the mode, played as they are or (`easy`) as the Easy chart made from them; the level
  // scenes read it from there.
  static void UseChart(const std::string& songName, std::vector<NoteData> notes, bool slash, int theme,
                       bool easy = false);

  LevelRun(World& world, Options options);

  // Plays the level to its result. Fails when it gets there in no more than `maxFrames`
  // (0: a budget from the chart's length that no finishing level exceeds).
  [[nodiscard]] Result<LevelResult> Play(int maxFrames = 0);

 private:
  [[nodiscard]] int FrameBudget() const;
  void AnswerContinueOffer();
  [[nodiscard]] LevelResult Outcome() const;

  World& world_;
  Options options_;
  AutoPlayer player_;
};

}  // namespace trilane
