/*
 * Resolve stops at the first source that yields a folder. MusicDirOf works on text alone and
 * touches no disk; its empty result is what sends Resolve on to the default.
 */
#include "backends/desktop/DesktopStorageRoots.h"

#include <sstream>

#include "backends/desktop/RegularFile.h"

namespace trilane {

std::string DesktopStorageRoots::MusicDirOf(const std::string& userDirs, const std::string& home) {
  std::istringstream lines(userDirs);
  constexpr std::string_view kKey = "XDG_MUSIC_DIR=\"";
  for (std::string line; std::getline(lines, line);) {
    // A commented-out entry starts with "#" and fails the prefix test; the first complete entry
    // wins.
    if (!line.starts_with(kKey) || !line.ends_with("\"")) continue;
    // The key with its opening quote has 15 characters, so XDG_MUSIC_DIR="$HOME/Tunes" (27
    // characters) leaves 27 - 15 - 1 = 11, "$HOME/Tunes", which becomes "/home/u/Tunes" for the
    // home "/home/u".
    std::string value = line.substr(kKey.size(), line.size() - kKey.size() - 1);
    if (value.starts_with("$HOME")) value = home + value.substr(5);
    return value;
  }
  return "";
}

std::vector<std::string> DesktopStorageRoots::Resolve(const std::vector<std::string>& chosen, const char* home,
                                                      const char* xdgConfigHome) {
  if (!chosen.empty()) return chosen;
  const std::string homeDir = home ? home : "";
  // An empty XDG_CONFIG_HOME counts as unset.
  const std::string config = xdgConfigHome && *xdgConfigHome ? std::string(xdgConfigHome) : homeDir + "/.config";
  // A missing or unreadable file (or a pipe in its place) leaves the default.
  const Result<std::string> text = RegularFile::Read(config + "/user-dirs.dirs");
  const std::string music = text ? MusicDirOf(text.value(), homeDir) : std::string();
  if (!music.empty()) return {music};
  return {homeDir + "/Music"};
}

}  // namespace trilane
