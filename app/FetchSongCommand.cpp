#include "app/FetchSongCommand.h"

#include <CLI/CLI.hpp>
#include <chrono>
#include <cmath>
#include <iostream>
#include <nlohmann/json.hpp>
#include <thread>

#include "app/OptionChecks.h"
#include "content/FileDownloadManager.h"
#include "core/ConstraintsProperty.h"
#include "core/StringUtility.h"
#include "engine/World.h"

namespace trilane {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

// One file of the song: what it is called in the output, the name passed to the
// downloader and whether it is a chart.
struct Part {
  const char* label;
  std::string name;
  bool isFileBin;
};

// Steps the World at 60 frames per second of real time until `done`, each frame taking
// the real time that passed as its duration.
void RunFramesUntil(World& world, const bool& done) {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  auto next = last;
  while (!done) {
    next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
    std::this_thread::sleep_until(next);
    const auto now = Clock::now();
    world.Step(std::chrono::duration<float>(now - last).count());
    last = now;
  }
}

bool Fetch(World& world, FileDownloadManager& manager, const Part& part) {
  bool done = false, failed = true;
  int shownTenth = -1;
  manager.DownloadSongData(
      part.name, part.isFileBin,
      [&](bool err) {
        failed = err;
        done = true;
      },
      [&](float progress) {
        const int tenth = static_cast<int>(std::floor(progress * 10));
        if (tenth == shownTenth) return;
        shownTenth = tenth;
        std::cout << "fetch: " << part.label << " " << tenth * 10 << "%" << std::endl;
      });
  RunFramesUntil(world, done);
  std::cout << "fetch: " << part.label << (failed ? " failed" : " stored") << std::endl;
  return !failed;
}

}  // namespace

FetchSongCommand::FetchSongCommand(CLI::App& app, CLI::Option* headless) {
  app.add_option("--fetch-song", path_, "Download an official song (its path, e.g. MorningLights.mp3) and both charts")
      ->check(NotEmpty("song's path"))
      ->needs(headless);
}

int FetchSongCommand::Run() const {
  World world;
  auto* manager = world.CreateObject("FileDownloadManager")->AddComponent<FileDownloadManager>();
  const std::string base = ConstraintsProperty::PathDefine(path_);
  const Part parts[] = {{"audio", base, false},
                        {"slash", base, true},
                        {"archer", StringUtility::PrefixDataArcher + base, true}};
  nlohmann::ordered_json result;
  result["path"] = path_;
  bool all = true;
  for (const Part& part : parts) {
    const bool stored = Fetch(world, *manager, part);
    result[part.label] = stored;
    all = all && stored;
  }
  std::cout << result.dump() << std::endl;
  return all ? 0 : 1;
}

}  // namespace trilane
