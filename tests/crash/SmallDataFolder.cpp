/*
 * Makes writes to a folder fail on demand, through a 4 MiB tmpfs mounted over it or, without a
 * mount, through the process's file-size limit and the folder's permissions. The constructor tries
 * the mount once, and mounted_ picks the branch in later calls. The destructor undoes whichever of
 * these is in force.
 */
#include "tests/crash/SmallDataFolder.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string_view>

namespace trilane::crash {

namespace fs = std::filesystem;

namespace {

constexpr char kTmpfsOptions[] = "size=4m,mode=0755";
constexpr char kFiller[] = "filler";

// Changes only the soft limit: an unprivileged process could not raise a lowered hard limit again.
void SetFileSizeLimit(rlim_t bytes) {
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = bytes;
  setrlimit(RLIMIT_FSIZE, &limit);
}

}  // namespace

SmallDataFolder::SmallDataFolder() {
  mounted_ = ::geteuid() == 0 && ::mount("tmpfs", path().c_str(), "tmpfs", 0, kTmpfsOptions) == 0;
}

SmallDataFolder::~SmallDataFolder() {
  if (limited_) Free();
  if (readOnly_ && !mounted_) {
    // Owner access has to return before folder_ is destroyed, as entries cannot be deleted from a
    // directory without write permission.
    for (const auto& entry : fs::recursive_directory_iterator(path()))
      if (entry.is_directory()) fs::permissions(entry.path(), fs::perms::owner_all);
    fs::permissions(path(), fs::perms::owner_all);
  }
  if (mounted_) ::umount2(path().c_str(), MNT_DETACH);
}

void SmallDataFolder::Fill() {
  if (!mounted_) {
    // A write that would grow a file fails with EFBIG instead of raising SIGXFSZ.
    std::signal(SIGXFSZ, SIG_IGN);
    SetFileSizeLimit(0);
    limited_ = true;
    return;
  }
  const int fd = ::open((path() + "/" + kFiller).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const std::string block(4096, 'f');
  while (fd >= 0 && ::write(fd, block.data(), block.size()) > 0) {
  }
  // Once a whole block no longer fits, single bytes use up what is left.
  while (fd >= 0 && ::write(fd, block.data(), 1) > 0) {
  }
  if (fd >= 0) ::close(fd);
}

void SmallDataFolder::Free() {
  if (limited_) {
    SetFileSizeLimit(RLIM_INFINITY);
    limited_ = false;
  }
  std::error_code ignored;
  fs::remove(path() + "/" + kFiller, ignored);
}

bool SmallDataFolder::MakeReadOnly() {
  if (mounted_) {
    readOnly_ = ::mount("tmpfs", path().c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, kTmpfsOptions) == 0;
    return readOnly_;
  }
  if (::geteuid() == 0) return false;
  for (const auto& entry : fs::recursive_directory_iterator(path()))
    if (entry.is_directory()) fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::owner_exec);
  fs::permissions(path(), fs::perms::owner_read | fs::perms::owner_exec);
  readOnly_ = true;
  return true;
}

}  // namespace trilane::crash
