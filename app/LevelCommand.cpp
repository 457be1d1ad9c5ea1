/*
 * Plays one level from a chart file and reports its outcome. The options carry their ranges and
 * dependencies, so bad values are refused while the command line is parsed. RunLevelCommand
 * installs the desktop backends and a silent audio device into the shared platform, UseChartFile
 * hands the chart to the level's shared state, and a LevelRun in a fresh World plays it. The chart
 * must be in place before the run plays, and the World must be gone before the platform is
 * cleared.
 */
#include "app/LevelCommand.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <limits>
#include <filesystem>
#include <iostream>

#include "app/OptionChecks.h"
#include "core/ConstraintsProperty.h"
#include "core/SongJson.h"
#include "backends/null/NullAudioDevice.h"
#include "engine/World.h"
#include "scenes/LevelRun.h"
#include "scenes/LevelStage.h"

namespace trilane {

namespace {
// A monster crosses the screen in a few seconds: a bot slower than this would never act.
constexpr double kLongestBotDelay = 60;
}  // namespace

void AddLevelCommandOptions(CLI::App& app, LevelCommandOptions& options) {
  auto* chart = app.add_option("--chart", options.chart, "Play a level of this note chart (a chart JSON file)")
                    ->check(ReadableFile());
  app.add_option("--mode", options.mode, "Mode of the level: slash or archer")
      ->check(CLI::IsMember({"slash", "archer"}))
      ->needs(chart);
  // Together with the mode's own needs(chart), this makes the two options valid only as a pair.
  chart->needs("--mode");
  app.add_option("--difficulty", options.difficulty,
                 "Play the Easy chart made from this chart (easy) or the chart as it is (normal)")
      ->check(CLI::IsMember({"easy", "normal"}))
      ->capture_default_str()
      ->needs(chart);
  app.add_option("--song-audio", options.songAudio, "The song's MP3, played with the level")
      ->check(ReadableFile())
      ->needs(chart);
  app.add_option("--theme", options.theme, "Ground theme of the level (1-6)")
      ->check(WholeNumberBetween(1, LevelStage::kThemes))
      ->capture_default_str()
      ->needs(chart);
  app.add_flag("--autoplay", options.autoplay, "A bot plays the level as a player would")->needs(chart);
  // The upper bound is what the int behind this option can hold.
  app.add_option("--miss-every", options.missEvery, "With --autoplay, let every K-th monster through (0: none)")
      ->check(WholeNumberBetween(0, std::numeric_limits<int>::max()))
      ->needs(chart);
  app.add_option("--reaction", options.reactionSeconds,
                 "With --autoplay, act on a monster only once it has been seen this many seconds")
      ->check(SecondsBetween(0, kLongestBotDelay))
      ->needs(chart);
  app.add_option("--lane-change", options.laneChangeSeconds,
                 "With --autoplay, take this many seconds to move from one lane or shoot button to the next")
      ->check(SecondsBetween(0, kLongestBotDelay))
      ->needs(chart);
  app.add_flag("--decline-continue", options.declineContinue, "Decline the continue when it is offered")
      ->needs(chart);
  // Unlike the options above, the seed does not need --chart.
  app.add_option("--seed", options.seed, "Seed of the game's random draws")->check(AnySeed())->capture_default_str();
}

namespace {
// No song runs this long: a note later than this is a broken chart.
constexpr float kLongestSong = 24 * 60 * 60;

// Tests for finite values first, because a NaN time compares false with both bounds and would pass
// them. Both ends are allowed: 0 and 86400 seconds pass, -0.5 does not.
Status CheckNoteTimes(const std::vector<NoteData>& notes) {
  for (const NoteData& note : notes)
    if (!std::isfinite(note.timeAppear) || note.timeAppear < 0 || note.timeAppear > kLongestSong)
      return Status::Failure("a note at " + std::to_string(note.timeAppear) + " s lies outside any song (0 to 24 hours)");
  return Status::Ok();
}
}  // namespace

// The result is left in state shared with the level scenes, not returned, so this has to run
// before LevelRun::Play. The note times are checked ahead of UseChart, so a refused chart leaves
// that state as it was.
Status UseChartFile(const LevelCommandOptions& options) {
  Result<SongJson> chart = SongJson::ReadFile(options.chart);
  if (!chart) return Status::Failure("cannot play " + options.chart + ": " + chart.error());
  if (Status times = CheckNoteTimes(chart.value().noteDatas); !times)
    return Status::Failure("cannot play " + options.chart + ": " + times.error());
  // The level is named after the file without folder or extension: songs/Dawn.json becomes Dawn. A
  // mode other than "slash" counts as archer, which the option's check has already narrowed to
  // those two.
  LevelRun::UseChart(std::filesystem::path(options.chart).stem().string(), std::move(chart.value().noteDatas),
                     options.mode == "slash", options.theme, options.difficulty == "easy");
  // The music is read through a file:// URL, which needs the whole path.
  if (!options.songAudio.empty())
    ConstraintsProperty::CurrentSong->pathMp3 = std::filesystem::absolute(options.songAudio).string();
  return Status::Ok();
}

int RunLevelCommand(const LevelCommandOptions& options, const DesktopOptions& desktop) {
  auto backends = DesktopPlatform::Create(desktop);
  if (!backends) {
    std::cerr << "trilane: " << backends.error() << "\n";
    return 1;
  }
  Platform& platform = GetPlatform();
  backends.value()->InstallInto(platform);
  NullAudioDevice audio;
  // Set after InstallInto, so the silent device is the one in place whatever the backends
  // installed.
  platform.audio = &audio;

  if (Status used = UseChartFile(options); !used) {
    std::cerr << "trilane: " << used.error() << "\n";
    return 1;
  }

  int exitCode = 0;
  {
    // The inner block ends the World while the platform still points at live backends and audio.
    World world;
    world.random().Seed(options.seed);
    LevelRun run(world, {options.autoplay, options.missEvery, options.declineContinue, options.reactionSeconds,
                         options.laneChangeSeconds});
    Result<LevelResult> result = run.Play();
    if (result) {
      std::cout << result.value().ToJson() << std::endl;
    } else {
      std::cerr << "trilane: " << result.error() << "\n";
      exitCode = 3;
    }
  }
  // `audio` and `backends` end with this function, so the shared platform drops its pointers to
  // them first.
  platform = Platform{};
  return exitCode;
}

}  // namespace trilane
