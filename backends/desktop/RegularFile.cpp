#include "backends/desktop/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace trilane {

namespace {

// What a path that is not a plain file names, in the player's words.
std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "it is a folder";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
  if (S_ISFIFO(mode)) return "it is a pipe, not a file";
  if (S_ISSOCK(mode)) return "it is a socket, not a file";
  return "it is not a plain file";
}

std::string TooLarge(std::uintmax_t bytes) {
  return "it holds " + std::to_string(bytes >> 20) + " MiB, more than the " + std::to_string(RegularFile::kMaxBytes >> 20) +
         " MiB any file of the game may hold";
}

}  // namespace

Result<RegularFile> RegularFile::Open(const std::string& path) {
  const auto refuse = [&path](const std::string& why) { return Result<RegularFile>::Failure("cannot read " + path + ": " + why); };
  // Without O_NONBLOCK, opening a pipe waits until something writes to it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return refuse(std::strerror(errno));
  RegularFile file(path, fd);
  struct stat facts {};
  if (::fstat(fd, &facts) != 0) return refuse(std::strerror(errno));
  if (!S_ISREG(facts.st_mode)) return refuse(KindOf(facts.st_mode));
  if (static_cast<std::uintmax_t>(facts.st_size) > kMaxBytes) return refuse(TooLarge(static_cast<std::uintmax_t>(facts.st_size)));
  // A plain file reads the same either way; readers that get the descriptor expect blocking reads.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return refuse(std::strerror(errno));
  return file;
}

Result<std::string> RegularFile::Read(const std::string& path) {
  Result<RegularFile> file = Open(path);
  if (!file) return Result<std::string>::Failure(file.error());
  return file.value().ReadAll();
}

RegularFile::RegularFile(RegularFile&& other) noexcept
    : path_(std::move(other.path_)), fd_(std::exchange(other.fd_, -1)) {}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    path_ = std::move(other.path_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

RegularFile::~RegularFile() {
  if (fd_ >= 0) ::close(fd_);
}

Result<std::string> RegularFile::ReadAll() const {
  Result<std::string> content = ReadFromStart(kMaxBytes);
  if (content && content.value().size() > kMaxBytes) {
    return Result<std::string>::Failure("cannot read " + path_ + ": " + TooLarge(content.value().size()));
  }
  return content;
}

Result<std::string> RegularFile::ReadStart(std::size_t limit) const {
  Result<std::string> content = ReadFromStart(limit);
  if (content && content.value().size() > limit) content.value().resize(limit);
  return content;
}

Result<std::uintmax_t> RegularFile::Size() const {
  struct stat facts {};
  if (::fstat(fd_, &facts) != 0) return Result<std::uintmax_t>::Failure("cannot read " + path_ + ": " + std::strerror(errno));
  return static_cast<std::uintmax_t>(facts.st_size);
}

// Straight into the text, in as few reads as the file allows: in the browser every read is a
// round trip to the page's thread, and a song read in 64 KiB pieces waited on a hundred and
// sixty of them. One byte more than the file said it holds finds a file that grew since.
Result<std::string> RegularFile::ReadFromStart(std::uintmax_t stopAfter) const {
  const auto refuse = [this](const std::string& why) { return Result<std::string>::Failure("cannot read " + path_ + ": " + why); };
  const Result<std::uintmax_t> size = Size();
  if (!size) return Result<std::string>::Failure(size.error());
  constexpr std::size_t kGrowth = 1 << 16;
  std::string content(static_cast<std::size_t>(std::min(size.value(), stopAfter)) + 1, '\0');
  for (std::size_t at = 0;;) {
    if (at == content.size()) content.resize(at + kGrowth);
    const ssize_t got = ::pread(fd_, content.data() + at, content.size() - at, static_cast<off_t>(at));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return refuse(std::strerror(errno));
    at += static_cast<std::size_t>(got);
    if (got == 0 || at > stopAfter) {
      content.resize(at);
      return content;
    }
  }
}

}  // namespace trilane
