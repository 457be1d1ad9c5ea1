#pragma once
#include <string>

#include "tests/support/TempFolder.h"

namespace trilane::crash {

// A data folder on a file system of its own, which a test fills up or makes read-only: a
// small tmpfs where the test may mount one (as root, in CI), else a temporary folder whose
// writes the process's file-size limit stops (full) or whose permissions refuse (read-only).
class SmallDataFolder {
 public:
  SmallDataFolder();
  ~SmallDataFolder();
  SmallDataFolder(const SmallDataFolder&) = delete;
  SmallDataFolder& operator=(const SmallDataFolder&) = delete;

  [[nodiscard]] const std::string& path() const { return folder_.path(); }
  [[nodiscard]] bool mounted() const { return mounted_; }

  // No byte more fits (again, when files were removed since) / room again.
  void Fill();
  void Free();
  // Nothing in the folder can be written any more. False when this process cannot make it
  // so (root without the right to mount ignores permissions).
  [[nodiscard]] bool MakeReadOnly();

 private:
  test_support::TempFolder folder_;
  bool mounted_ = false;
  bool limited_ = false;
  bool readOnly_ = false;
};

}  // namespace trilane::crash
