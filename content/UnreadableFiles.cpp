/*
 * Finds a free name beside the file for its bytes, or the earlier copy that already holds them.
 */
#include "content/UnreadableFiles.h"

#include "core/Facilities.h"
#include "platform/FileSystem.h"

namespace trilane {

Result<std::string> UnreadableFiles::KeepCopy(const std::string& path, const std::string& bytes) {
  FileSystem& files = Files();
  const std::string base = path + ".unreadable";
  for (int n = 1;; ++n) {
    const std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
    if (files.FileExists(aside)) {
      // A copy that differs or cannot be read is left alone and the next number is tried, so no
      // earlier copy is overwritten.
      if (Result<std::string> kept = files.ReadFile(aside); !kept || kept.value() != bytes) continue;
      return aside;
    }
    if (Status written = files.WriteFile(aside, bytes); !written) return Result<std::string>::Failure(written.error());
    return aside;
  }
}

}  // namespace trilane
