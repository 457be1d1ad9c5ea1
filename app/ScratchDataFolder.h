#pragma once
#include <string>

namespace trilane {

// A data folder of its own for a headless run that was given none, removed after: such a
// run never touches the player's real data. A run that is killed cannot remove its folder,
// so each run first removes the folders of runs that are gone: the owner of a folder holds
// a lock on a file in it for as long as it lives, and the system lets go of the lock when
// the process ends, however it ends.
class ScratchDataFolder {
 public:
  ScratchDataFolder();
  ~ScratchDataFolder();
  ScratchDataFolder(const ScratchDataFolder&) = delete;
  ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;

  // Empty when the folder could not be made.
  [[nodiscard]] const std::string& path() const { return path_; }

  // The file in each folder whose lock says its owner still runs.
  static constexpr char kOwnerFile[] = ".owner";

 private:
  std::string path_;
  int owner_ = -1;  // the open, locked owner file
};

}  // namespace trilane
