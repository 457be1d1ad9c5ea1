#include "core/ConstraintsProperty.h"
#include "core/Facilities.h"
#include "platform/FileSystem.h"

namespace trilane {

Status ConstraintsProperty::WriteFileText(const std::string& path, std::string_view content) {
  FileSystem& files = Files();
  if (!files.FileExists(path)) return Status::Failure("cannot write " + path + ": no such file");
  return files.WriteFile(path, content);
}

}  // namespace trilane
