/*
 * Gives the game file access whose failures come back as Status or Result texts, with
 * std::filesystem called through its error_code overloads. New content reaches its target by a
 * rename: WriteFile fills a temporary file beside it first, while MoveFile takes a file that is
 * already filled, for instance under a name from TemporaryPathFor. TemporaryNameFor and
 * WriterIsGone share one naming scheme and have to change together, or leftovers are no longer
 * recognised. Plain reading is left to RegularFile.
 */
#include "backends/desktop/LocalFileSystem.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "backends/desktop/RegularFile.h"

namespace trilane {

namespace fs = std::filesystem;

namespace {

Status Failure(const std::string& what, const std::string& path, const std::string& reason) {
  return Status::Failure(what + " " + path + ": " + reason);
}

std::string Errno() { return std::strerror(errno); }

Status WriteAll(int fd, std::string_view bytes) {
  // write may take fewer bytes than offered: if 4 of 10 are taken, the next round offers the
  // remaining 6. A call interrupted by a signal is simply repeated.
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return Status::Failure(Errno());
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return Status::Ok();
}

constexpr std::string_view kTemporaryMark = ".tmp-";

// A name no other writer in this process or another one uses at the same moment: the
// target's name, the mark, the writer's process id and a count.
std::string TemporaryNameFor(const std::string& path) {
  // The count separates writers within the process, atomically because they may be on different
  // threads. For process 812, "save.json" first becomes "save.json.tmp-812-0", if no other name
  // was asked for before.
  static std::atomic<unsigned> counter{0};
  return path + std::string(kTemporaryMark) + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

// Whether the process that wrote a temporary file of this name is gone. A process that
// may still be writing (alive, or not ours to ask about) keeps its file.
bool WriterIsGone(std::string_view suffix) {
  // The suffix is what follows the mark, so "812-0" gives process 812. One without a dash, with
  // nothing before it or with a non-digit there does not fit the scheme, and its file is left
  // alone.
  const std::size_t dash = suffix.find('-');
  if (dash == 0 || dash == std::string_view::npos) return false;
  pid_t pid = 0;
  for (const char c : suffix.substr(0, dash)) {
    if (c < '0' || c > '9') return false;
    pid = pid * 10 + (c - '0');
  }
  // Signal 0 delivers nothing and only tests the pid. ESRCH means that no such process exists,
  // while EPERM would mean that it exists under another user.
  return pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH;
}

void RemoveLeftoversOf(const std::string& path) {
  const fs::path target(path);
  // The target's full name is part of the prefix, so the temporary files of its neighbours are not
  // touched.
  const std::string prefix = target.filename().string() + std::string(kTemporaryMark);
  std::error_code ec;
  // A bare file name has no parent path, so "." stands in. A folder that cannot be listed just
  // ends the loop: the clean-up never decides whether the write succeeds.
  for (fs::directory_iterator it(target.parent_path().empty() ? "." : target.parent_path(), ec), end;
       !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.starts_with(prefix) && WriterIsGone(std::string_view(name).substr(prefix.size()))) {
      std::error_code ignored;  // another start may have removed it first
      fs::remove(it->path(), ignored);
    }
  }
}

void SyncFolderOf(const std::string& path) {
  // The rename is an entry in the folder, not in the file, so it is the folder that needs
  // flushing.
  const fs::path folder = fs::path(path).parent_path();
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;  // the rename is done; only its durability across a power cut is weaker
  ::fsync(fd);
  ::close(fd);
}

// A folder in the way makes the rename fail; a device or a pipe would be replaced by it.
Status CheckReplaceable(const std::string& path) {
  struct stat facts {};
  // A failing stat passes as well: usually the target does not exist yet, and for other causes the
  // steps that follow report their own error.
  if (::stat(path.c_str(), &facts) != 0 || S_ISREG(facts.st_mode) || S_ISDIR(facts.st_mode)) return Status::Ok();
  return Failure("cannot write", path, "it is not a plain file (a device, a pipe or a socket)");
}

enum class EntryKind { Directory, File };

Result<std::vector<std::string>> List(const std::string& path, EntryKind kind) {
  std::error_code ec;
  fs::directory_iterator it(path, ec);
  if (ec) return Result<std::vector<std::string>>::Failure("cannot list " + path + ": " + ec.message());
  std::vector<std::string> found;
  // A failed increment also turns the iterator into the end, so the loop stops either way and the
  // check of ec after it tells an error from a finished listing.
  for (const fs::directory_iterator end; it != end; it.increment(ec)) {
    std::error_code typeError;
    // Both tests follow symbolic links, so a link to a folder is listed as a folder. An entry
    // whose type cannot be read is left out without failing the whole listing.
    const bool matches = kind == EntryKind::Directory ? it->is_directory(typeError) : it->is_regular_file(typeError);
    if (matches && !typeError) found.push_back(it->path().string());
  }
  if (ec) return Result<std::vector<std::string>>::Failure("cannot list " + path + ": " + ec.message());
  return found;
}

}  // namespace

bool LocalFileSystem::FileExists(const std::string& path) const {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool LocalFileSystem::DirectoryExists(const std::string& path) const {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

Result<std::string> LocalFileSystem::ReadFile(const std::string& path) const { return RegularFile::Read(path); }

// Head and size come from the same opened file, so they belong together even when the path is
// replaced in between.
Result<FileSystem::FileStart> LocalFileSystem::ReadFileStart(const std::string& path, std::size_t limit) const {
  Result<RegularFile> file = RegularFile::Open(path);
  if (!file) return Result<FileStart>::Failure(file.error());
  Result<std::string> head = file.value().ReadStart(limit);
  if (!head) return Result<FileStart>::Failure(head.error());
  const Result<std::uintmax_t> size = file.value().Size();
  if (!size) return Result<FileStart>::Failure(size.error());
  return FileStart{std::move(head.value()), size.value()};
}

Status LocalFileSystem::WriteFile(const std::string& path, std::string_view bytes) {
  if (Status replaceable = CheckReplaceable(path); !replaceable) return replaceable;
  RemoveLeftoversOf(path);
  const std::string temporary = TemporaryNameFor(path);
  // O_EXCL refuses a name that already exists instead of writing into another writer's file.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return Failure("cannot write", path, Errno());
  Status written = WriteAll(fd, bytes);
  // The content has to be on the disk before the rename; otherwise a power cut could leave the
  // target's name on an incomplete file.
  if (written && ::fsync(fd) != 0) written = Status::Failure(Errno());
  // close stands first in the condition so that it runs after a failed write too, and the earlier
  // error is the one kept.
  if (::close(fd) != 0 && written) written = Status::Failure(Errno());
  if (written && ::rename(temporary.c_str(), path.c_str()) != 0) written = Status::Failure(Errno());
  if (!written) {
    ::unlink(temporary.c_str());
    return Failure("cannot write", path, written.error());
  }
  SyncFolderOf(path);
  return Status::Ok();
}

std::string LocalFileSystem::TemporaryPathFor(const std::string& path) { return TemporaryNameFor(path); }

Status LocalFileSystem::MoveFile(const std::string& from, const std::string& to) {
  // The source may itself carry a temporary name of the target; one made by this process survives,
  // since WriterIsGone spares its own pid.
  RemoveLeftoversOf(to);
  // A read-only descriptor is enough for fsync, which flushes what was written to the file through
  // other descriptors as well.
  const int fd = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Failure("cannot move", from, Errno());
  Status synced = ::fsync(fd) == 0 ? Status::Ok() : Status::Failure(Errno());
  ::close(fd);
  if (synced && ::rename(from.c_str(), to.c_str()) != 0) synced = Status::Failure(Errno());
  if (!synced) return Failure("cannot move", from + " to " + to, synced.error());
  SyncFolderOf(to);
  return Status::Ok();
}

Status LocalFileSystem::DeleteFile(const std::string& path) {
  std::error_code ec;
  // fs::remove would delete an empty folder, hence the test before it. A file that is already
  // missing is no error to it, so deleting twice succeeds.
  if (DirectoryExists(path)) return Failure("cannot delete", path, "it is a folder");
  fs::remove(path, ec);
  if (ec) return Failure("cannot delete", path, ec.message());
  return Status::Ok();
}

Status LocalFileSystem::CreateDirectory(const std::string& path) {
  std::error_code ec;
  // Missing parents are made too, and a folder that already exists counts as success.
  fs::create_directories(path, ec);
  if (ec) return Failure("cannot create folder", path, ec.message());
  if (!DirectoryExists(path)) return Failure("cannot create folder", path, "a file has that name");
  return Status::Ok();
}

Result<std::vector<std::string>> LocalFileSystem::ListDirectories(const std::string& path) const {
  return List(path, EntryKind::Directory);
}

Result<std::vector<std::string>> LocalFileSystem::ListFiles(const std::string& path) const {
  return List(path, EntryKind::File);
}

// Looks at the link itself, unlike FileExists: a link whose target is gone is true here and false
// there.
bool LocalFileSystem::IsSymbolicLink(const std::string& path) const {
  std::error_code ec;
  return fs::is_symlink(path, ec);
}

}  // namespace trilane
