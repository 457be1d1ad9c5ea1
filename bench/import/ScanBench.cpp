// The music browser's scan of a big library: 2,000 MP3s (hard links of the official songs)
// in 200 folders. Measures, in one run on the same files:
//   - the time per file of reading a duration as the browser does (FileSelectorV2Script::
//     DurationSong through the desktop device bridge: libmpg123 on the headers), against
//     `mediainfo --Inform="Audio;%Duration%"` given the same files 100 at a time;
//   - the longest frame of a scan through the real browser panel, where the biggest folder
//     holds 50 files.
//   build/bin/bench_import [CONTENT_DIR]      (default: build/content beside this program)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "backends/desktop/DesktopDeviceBridge.h"
#include "backends/desktop/DesktopPermissionService.h"
#include "backends/desktop/LocalFileSystem.h"
#include "backends/store/MemoryPreferenceStore.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "menus/FileSelectorV2Script.h"
#include "platform/Platform.h"
#include "scenes/MusicBrowserPanel.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace trilane {
namespace {

constexpr int kFolders = 200;
constexpr int kFilesPerFolder = 10;
constexpr int kBigFolder = 50;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// 200 folders of 10 files (20 artists of 10 discs), plus one folder of 50.
std::vector<std::string> MakeLibrary(const std::string& root, const std::vector<std::string>& songs) {
  std::vector<std::string> files;
  for (int f = 0; f < kFolders; ++f) {
    const fs::path folder = fs::path(root) / ("Artist " + std::to_string(f / 10)) / ("Disc " + std::to_string(f % 10));
    fs::create_directories(folder);
    for (int i = 0; i < kFilesPerFolder; ++i) {
      const fs::path link = folder / ("Track " + std::to_string(i) + ".mp3");
      fs::create_hard_link(songs[static_cast<std::size_t>(f * kFilesPerFolder + i) % songs.size()], link);
      files.push_back(link.string());
    }
  }
  const fs::path big = fs::path(root) / "Big folder";
  fs::create_directories(big);
  for (int i = 0; i < kBigFolder; ++i)
    fs::create_hard_link(songs[static_cast<std::size_t>(i) % songs.size()], big / ("Song " + std::to_string(i) + ".mp3"));
  return files;
}

double BrowserPerFile(const std::vector<std::string>& files, std::int64_t& checksum) {
  const auto start = Clock::now();
  for (const std::string& file : files) checksum += FileSelectorV2Script::DurationSong(file).value_or(-1);
  return Ms(Clock::now() - start) / static_cast<double>(files.size());
}

double MediainfoPerFile(const std::vector<std::string>& files, std::int64_t& checksum) {
  const auto start = Clock::now();
  for (std::size_t from = 0; from < files.size(); from += 100) {
    std::string command = "mediainfo '--Inform=Audio;%Duration%\\n'";
    for (std::size_t i = from; i < std::min(files.size(), from + 100); ++i) command += " '" + files[i] + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return -1;
    char line[256];
    while (std::fgets(line, sizeof line, pipe)) checksum += static_cast<std::int64_t>(std::atof(line));
    if (::pclose(pipe) != 0) return -1;
  }
  return Ms(Clock::now() - start) / static_cast<double>(files.size());
}

// The browser panel alone on a canvas, shown, stepped at 60 frames a second until the
// scan ends; answers the longest frame after the opening's half second.
double LongestScanFrame(std::size_t& listed) {
  World world;
  world.Build([&] {
    GameObject* canvas = world.CreateObject("UI");
    canvas->AddComponent<Canvas>();
    BuildFileSelectorPanel(world, canvas);
  });
  world.Step(1.0f / 60);
  FileSelectorV2Script::instance->timeMinGetLocalSongSecond = 0;  // the official songs are short: list them all
  FileSelectorV2Script::instance->gameObject().SetActive(true);
  double longest = 0;
  for (int frame = 0; frame < 2000 && !FileSelectorV2Script::instance->objSearchBar->activeSelf(); ++frame) {
    const auto start = Clock::now();
    world.Step(1.0f / 60);
    if (frame > 40) longest = std::max(longest, Ms(Clock::now() - start));
  }
  listed = FileSelectorV2Script::listFiles.size();
  return longest;
}

}  // namespace
}  // namespace trilane

int main(int argc, char** argv) {
  using namespace trilane;
  const fs::path content =
      argc > 1 ? fs::path(argv[1]) : fs::canonical("/proc/self/exe").parent_path().parent_path() / "content";
  std::vector<std::string> songs;
  for (const auto& entry : fs::directory_iterator(content))
    if (entry.path().extension() == ".mp3") songs.push_back(entry.path().string());
  std::sort(songs.begin(), songs.end());
  if (songs.empty()) {
    std::cerr << "bench_import: no MP3 in " << content << "\n";
    return 1;
  }
  test_support::TempFolder library;
  const std::vector<std::string> files = MakeLibrary(library.path(), songs);

  CapturingLogSink quiet;
  Log::SetSink(&quiet);
  LocalFileSystem localFiles;
  MemoryPreferenceStore prefs;
  DesktopDeviceBridge bridge({library.path()});
  DesktopPermissionService permissions(StorageAccess::Grant);
  Platform platform;
  platform.files = &localFiles;
  platform.prefs = &prefs;
  platform.bridge = &bridge;
  platform.permissions = &permissions;
  ScopedPlatform installed(platform);

  std::int64_t ours = 0;
  std::int64_t theirs = 0;
  const double browser = BrowserPerFile(files, ours);
  const double mediainfo = MediainfoPerFile(files, theirs);
  std::size_t listed = 0;
  const double longest = LongestScanFrame(listed);
  Log::SetSink(nullptr);

  std::printf("files %zu in %d folders (+%d in one), from %zu songs\n", files.size(), kFolders, kBigFolder, songs.size());
  std::printf("DurationSong   %.3f ms per file\n", browser);
  if (mediainfo < 0) {
    std::printf("mediainfo      not run (install mediainfo)\n");
  } else {
    std::printf("mediainfo      %.3f ms per file\n", mediainfo);
    std::printf("ratio          %.1fx faster (target >= 20x)\n", mediainfo / browser);
    // mediainfo counts the encoder's delay and padding in; the gapless length leaves them out.
    std::printf("mean duration: ours %.1f ms, mediainfo %.1f ms\n", static_cast<double>(ours) / files.size(),
                static_cast<double>(theirs) / files.size());
  }
  std::printf("scan: %zu files listed, longest frame %.2f ms (target < 8 ms, biggest folder %d files)\n", listed, longest,
              kBigFolder);
  return 0;
}
