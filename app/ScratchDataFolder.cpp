/*
 * Creates a uniquely named folder in the system's temporary directory and deletes it with its
 * contents on destruction.
 */
#include "app/ScratchDataFolder.h"

#include <cstdlib>
#include <filesystem>

namespace trilane {

ScratchDataFolder::ScratchDataFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "trilane-level-XXXXXX").string();
  // mkdtemp replaces the X's in place, so `pattern` then holds the real name.
  if (::mkdtemp(pattern.data())) path_ = pattern;
}

ScratchDataFolder::~ScratchDataFolder() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

}  // namespace trilane
