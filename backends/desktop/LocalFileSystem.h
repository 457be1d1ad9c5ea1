#pragma once
#include "platform/FileSystem.h"

namespace trilane {

// The file system of the machine, through std::filesystem and POSIX calls.
class LocalFileSystem : public FileSystem {
 public:
  [[nodiscard]] bool FileExists(const std::string& path) const override;
  [[nodiscard]] bool DirectoryExists(const std::string& path) const override;
  // Reads a plain file only, up to RegularFile's cap (see there).
  [[nodiscard]] Result<std::string> ReadFile(const std::string& path) const override;
  [[nodiscard]] Result<FileStart> ReadFileStart(const std::string& path, std::size_t limit) const override;
  // Writes a temporary file next to the target, flushes it to the disk, renames it over the
  // target and flushes the folder, so a crash leaves the old file or the new one. The
  // temporary files of writers of the same target that died before their rename (a killed
  // game) are removed first, so a crash costs its leftover only until the next write.
  // Something other than a plain file in the target's place (a device, a pipe) is refused:
  // the rename would replace it.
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
