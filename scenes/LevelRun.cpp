/*
 * Plays one level from scene load to result by stepping the world in fixed time slices, then
 * gathers the outcome into a record that prints as one JSON line. The chart, mode and theme travel
 * through the static fields of ConstraintsProperty, so UseChart has to set them before Play picks
 * a scene and a frame budget from them. Each frame the player's input goes into the world, the
 * world steps, and the UI panels are checked for a result or a continue offer.
 */
#include "scenes/LevelRun.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>

#include "content/EasyChart.h"
#include "content/GlobalData.h"
#include "core/ConstraintsProperty.h"
#include "economy/ContinuePanel.h"
#include "engine/GameObject.h"
#include "engine/InputRecorder.h"
#include "engine/World.h"
#include "gameplay/GameController.h"
#include "gameplay/UIController.h"
#include "scenes/LevelScenes.h"

namespace trilane {

namespace {
// Seconds of play a level may take beyond its chart: the end of the level, tutorial and
// continue waits, with room to spare.
constexpr float kBudgetBeyondChart = 60;
// A level is cut short by continues at most this many times over.
constexpr int kBudgetAttempts = 6;
}  // namespace

// An ordered_json keeps the keys in the order they are added here; a plain json object would sort
// them by name.
std::string LevelResult::ToJson() const {
  nlohmann::ordered_json line;
  line["mode"] = slash ? "slash" : "archer";
  if (easy) line["difficulty"] = "easy";
  line["notes"] = notes;
  line["monsters"] = monsters;
  line["kills"] = kills;
  line["heartsLost"] = heartsLost;
  line["stars"] = stars;
  line["score"] = score;
  line["currency"] = currency;
  line["continuesOffered"] = continuesOffered;
  line["result"] = complete ? "complete" : "gameover";
  // Rounded to milliseconds as a double, so a clock of 12.34567 prints as 12.346 without the stray
  // digits of a widened float.
  line["clock"] = std::round(static_cast<double>(clock) * 1000) / 1000;
  return line.dump();
}

void LevelRun::UseChart(const std::string& songName, std::vector<NoteData> notes, bool slash, int theme, bool easy) {
  auto song = std::make_shared<ItemGame>();
  song->name = songName;
  song->theme = theme;
  ConstraintsProperty::CurrentSong = song;
  ConstraintsProperty::CurrentNote =
      std::make_shared<std::vector<NoteData>>(easy ? EasyChart::From(notes) : std::move(notes));
  ConstraintsProperty::isSlashGame = slash;
  ConstraintsProperty::isEasyGame = easy;
  ConstraintsProperty::themeNumber = theme;
}

LevelRun::LevelRun(World& world, Options options)
    : world_(world), options_(options), player_(world, {options.autoplay, options.missEvery, options.reactionSeconds, options.laneChangeSeconds}) {
  // Both set-ups are skipped when already done, so several runs can share one world.
  if (!GlobalData::instance) BuildGlobalData(world_);
  if (!world_.scenes().HasScene(kSceneGamePlaySlash)) RegisterLevelScenes(world_.scenes());
}

int LevelRun::FrameBudget() const {
  const auto& notes = ConstraintsProperty::CurrentNote;
  // Takes the last note as the latest, so the chart must be in time order. A missing or empty
  // chart counts as 0 seconds.
  const float chart = notes && !notes->empty() ? std::max(notes->back().timeAppear, 0.0f) : 0;
  // A chart ending at 120 s gives (120 + 60) * 6 * 60, about 64800 frames; the sum is kept in
  // double and capped before the cast, which would otherwise overflow int.
  const double frames = (static_cast<double>(chart) + kBudgetBeyondChart) * kBudgetAttempts / kFrameSeconds;
  return static_cast<int>(std::min(frames, static_cast<double>(std::numeric_limits<int>::max())));
}

// The continue panel answers: taken as if its video was watched to the end, or declined
// to the result screen.
void LevelRun::AnswerContinueOffer() {
  auto& offer = *UIController::instance->continuePanel->GetComponent<ContinuePanel>();
  if (options_.declineContinue)
    offer.DoClickNoThank();
  else
    offer.ContinueAfterVideo();
}

// Reads the live GameController, so it must run while the level's scene is still loaded.
LevelResult LevelRun::Outcome() const {
  const GameController& level = *GameController::instance;
  LevelResult result;
  result.slash = ConstraintsProperty::isSlashGame;
  result.easy = ConstraintsProperty::isEasyGame;
  result.notes = ConstraintsProperty::CurrentNote ? static_cast<int>(ConstraintsProperty::CurrentNote->size()) : 0;
  result.monsters = level.tally.monstersPlaced;
  result.kills = level.tally.kills;
  result.heartsLost = level.tally.heartsLost;
  result.stars = level.totalStarGet;
  result.score = level.totalScoreInGame;
  result.currency = level.totalCurrencyInGame;
  result.continuesOffered = level.tally.continuesOffered;
  result.complete = level.tally.completed;
  result.clock = level.timePlay;
  return result;
}

Result<LevelResult> LevelRun::Play(int maxFrames) {
  const auto load =
      world_.scenes().LoadScene(ConstraintsProperty::isSlashGame ? kSceneGamePlaySlash : kSceneGamePlayArcher);
  InputRecorder input;
  const int budget = maxFrames > 0 ? maxFrames : FrameBudget();
  for (int frame = 0; frame < budget; ++frame) {
    if (load->isDone()) player_.Act(input);
    world_.SetInput(input.TakeFrame());
    world_.Step(kFrameSeconds);
    // The panels can be looked up only once the scene has loaded and its UIController exists;
    // until then the frames still count against the budget.
    if (!load->isDone() || !UIController::instance) continue;
    if (UIController::instance->resultPanel->activeSelf()) return Outcome();
    if (UIController::instance->continuePanel->activeSelf()) AnswerContinueOffer();
  }
  return Result<LevelResult>::Failure("the level did not reach its result in " + std::to_string(budget) + " frames");
}

}  // namespace trilane
