/*
 * Lets code that expects a file system run without one: queries answer no, while reads, listings
 * and writes return a failure naming the path, built by Refused. Nothing is stored, so no call
 * changes what a later one returns.
 */
#pragma once
#include "platform/FileSystem.h"

namespace trilane {

// No local files: nothing exists, nothing can be read, listed or written.
class NullFileSystem final : public FileSystem {
 public:
  [[nodiscard]] bool FileExists(const std::string&) const override { return false; }
  [[nodiscard]] bool DirectoryExists(const std::string&) const override { return false; }
  [[nodiscard]] Result<std::string> ReadFile(const std::string& path) const override {
    return Result<std::string>::Failure(Refused(path));
  }
  Status WriteFile(const std::string& path, std::string_view) override { return Status::Failure(Refused(path)); }
  // Only builds a name, so it works without a file system: "save" gives "save.tmp".
  [[nodiscard]] std::string TemporaryPathFor(const std::string& path) override { return path + ".tmp"; }
  Status MoveFile(const std::string& from, const std::string&) override { return Status::Failure(Refused(from)); }
  // Succeeds because the file is already absent, which is the state a delete is meant to leave.
  Status DeleteFile(const std::string&) override { return Status::Ok(); }
  Status CreateDirectory(const std::string& path) override { return Status::Failure(Refused(path)); }
  [[nodiscard]] Result<std::vector<std::string>> ListDirectories(const std::string& path) const override {
    return Result<std::vector<std::string>>::Failure(Refused(path));
  }
  [[nodiscard]] Result<std::vector<std::string>> ListFiles(const std::string& path) const override {
    return Result<std::vector<std::string>>::Failure(Refused(path));
  }
  [[nodiscard]] bool IsSymbolicLink(const std::string&) const override { return false; }

 private:
  [[nodiscard]] static std::string Refused(const std::string& path) { return path + ": no file system on this platform"; }
};

}  // namespace trilane
