#pragma once
#include <string>
#include <vector>

namespace trilane {

// The folders a desktop player's music lives in, standing in for a phone's storage roots.
class DesktopStorageRoots {
 public:
  // `chosen` when the player named any (--music-dir), else the XDG music folder as
  // user-dirs.dirs gives it (under $XDG_CONFIG_HOME, default ~/.config), else ~/Music.
  [[nodiscard]] static std::vector<std::string> Resolve(const std::vector<std::string>& chosen, const char* home,
                                                        const char* xdgConfigHome);
  // XDG_MUSIC_DIR of a user-dirs.dirs text, "$HOME" expanded; empty when it has none.
  [[nodiscard]] static std::string MusicDirOf(const std::string& userDirs, const std::string& home);
};

}  // namespace trilane
