#pragma once
#include <cstdint>

#include "platform/FileSystem.h"

namespace trilane {

// The file system of the machine, through std::filesystem and POSIX calls.
class LocalFileSystem : public FileSystem {
 public:
  // ReadFile refuses a file larger than this (an hour of MP3 at 320 kbit/s is 144 MiB).
  static constexpr std::uintmax_t kMaxReadBytes = std::uintmax_t{256} << 20;

  [[nodiscard]] bool FileExists(const std::string& path) const override;
  [[nodiscard]] bool DirectoryExists(const std::string& path) const override;
  [[nodiscard]] Result<std::string> ReadFile(const std::string& path) const override;
  // Writes a temporary file next to the target, flushes it to the disk, renames it over the
  // target and flushes the folder, so a crash leaves the old file or the new one. The
  // temporary files of writers of the same target that died before their rename (a killed
  // game) are removed first, so a crash costs its leftover only until the next write.
  Status WriteFile(const std::string& path, std::string_view bytes) override;
  [[nodiscard]] std::string TemporaryPathFor(const std::string& path) override;
  Status MoveFile(const std::string& from, const std::string& to) override;
  Status DeleteFile(const std::string& path) override;
  Status CreateDirectory(const std::string& path) override;
  [[nodiscard]] Result<std::vector<std::string>> ListDirectories(const std::string& path) const override;
  [[nodiscard]] Result<std::vector<std::string>> ListFiles(const std::string& path) const override;
  [[nodiscard]] bool IsSymbolicLink(const std::string& path) const override;
};

}  // namespace trilane
