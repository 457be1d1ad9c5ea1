#include "app/ScratchDataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace trilane {

namespace fs = std::filesystem;

namespace {

constexpr char kPrefix[] = "trilane-level-";
// A folder without an owner file is from a game that did not lock its folders yet, or from
// one that is starting this moment, between making its folder and locking it.
constexpr std::chrono::minutes kStartingGrace(1);

// Whether the folder's owner is gone: nobody holds the lock on its owner file, or it has
// none and is older than any start.
bool OwnerIsGone(const fs::path& folder) {
  const int owner = ::open((folder / ScratchDataFolder::kOwnerFile).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (owner >= 0) {
    const bool free = ::flock(owner, LOCK_EX | LOCK_NB) == 0;
    ::close(owner);
    return free;
  }
  std::error_code ec;
  const auto changed = fs::last_write_time(folder, ec);
  return !ec && fs::file_time_type::clock::now() - changed > kStartingGrace;
}

// Only this user's real folders: a link or another user's folder of the same name in the
// shared temporary folder is left alone.
bool IsOwnFolder(const fs::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid();
}

void RemoveFoldersOfDeadRuns(const fs::path& temporary) {
  std::error_code ec;
  for (fs::directory_iterator entry(temporary, ec), end; !ec && entry != end; entry.increment(ec)) {
    const fs::path& folder = entry->path();
    if (!folder.filename().string().starts_with(kPrefix) || !IsOwnFolder(folder) || !OwnerIsGone(folder)) continue;
    std::error_code ignored;  // another start may be removing it at the same time
    fs::remove_all(folder, ignored);
  }
}

}  // namespace

ScratchDataFolder::ScratchDataFolder() {
  const fs::path temporary = fs::temp_directory_path();
  RemoveFoldersOfDeadRuns(temporary);
  std::string pattern = (temporary / (std::string(kPrefix) + "XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) return;
  path_ = pattern;
  owner_ = ::open((fs::path(path_) / kOwnerFile).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (owner_ >= 0) (void)::flock(owner_, LOCK_EX);
}

ScratchDataFolder::~ScratchDataFolder() {
  std::error_code ignored;
  if (!path_.empty()) fs::remove_all(path_, ignored);
  if (owner_ >= 0) ::close(owner_);
}

}  // namespace trilane
