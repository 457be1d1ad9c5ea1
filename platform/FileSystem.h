#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Result.h"

namespace trilane {

// Whole-file access to local folders. Paths are plain local paths (never URLs). Errors come
// back as values with the path and the reason in the text.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  [[nodiscard]] virtual bool FileExists(const std::string& path) const = 0;
  [[nodiscard]] virtual bool DirectoryExists(const std::string& path) const = 0;

  [[nodiscard]] virtual Result<std::string> ReadFile(const std::string& path) const = 0;
  // The first `limit` bytes of a file (all of a smaller one) with the whole file's length,
  // for a check that needs no more than its start. A file system that can read a part reads
  // only that; this one reads the whole file.
  struct FileStart {
    std::string head;
    std::uint64_t size = 0;
  };
  [[nodiscard]] virtual Result<FileStart> ReadFileStart(const std::string& path, std::size_t limit) const {
    Result<std::string> whole = ReadFile(path);
    if (!whole) return Result<FileStart>::Failure(whole.error());
    FileStart start{std::move(whole.value()), 0};
    start.size = start.head.size();
    if (start.head.size() > limit) start.head.resize(limit);
    return start;
  }
  // Replaces the file at `path` with `bytes` atomically: a reader (or a crash) sees either
  // the whole old file or the whole new one. The folder must exist.
  virtual Status WriteFile(const std::string& path, std::string_view bytes) = 0;
  // A fresh name beside `path` for a file written bit by bit and then put in place with
  // MoveFile. What a writer that died leaves under such a name goes with the next write or
  // move to `path`.
  [[nodiscard]] virtual std::string TemporaryPathFor(const std::string& path) = 0;
  // Puts the whole file `from` (in the same folder) in the place of `to`, atomically and
  // flushed to the disk: a reader (or a crash) sees the old `to` or the whole new one.
  virtual Status MoveFile(const std::string& from, const std::string& to) = 0;
  // Deleting a file that is not there succeeds.
  virtual Status DeleteFile(const std::string& path) = 0;
  // Creates the folder and any missing parents; an existing folder is fine.
  virtual Status CreateDirectory(const std::string& path) = 0;

  // Full paths of the immediate subfolders / files of `path`, in the order the file system
  // lists them. A folder that cannot be listed is an error.
  [[nodiscard]] virtual Result<std::vector<std::string>> ListDirectories(const std::string& path) const = 0;
  [[nodiscard]] virtual Result<std::vector<std::string>> ListFiles(const std::string& path) const = 0;
  // Whether `path` itself is a symbolic link (a walk through folders does not follow them,
  // so a link back up the tree cannot trap it).
  [[nodiscard]] virtual bool IsSymbolicLink(const std::string& path) const = 0;

  // True when `path` names something strictly inside `folder` once "." and ".." are
  // resolved lexically. Writers check names that come from outside text with it, so that
  // a song path like "../../x" can never choose where a file lands.
  [[nodiscard]] static bool IsInside(std::string_view folder, std::string_view path) {
    namespace fs = std::filesystem;
    const fs::path base = fs::path(folder).lexically_normal();
    const fs::path target = fs::path(path).lexically_normal();
    const fs::path relative = target.lexically_relative(base);
    if (relative.empty() || relative == ".") return false;
    return *relative.begin() != "..";
  }
};

}  // namespace trilane
