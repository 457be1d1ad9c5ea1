#include "app/PackagedCatalogue.h"

#include <iostream>

#include "content/SongDataContainer.h"
#include "platform/FileSystem.h"
#include "platform/Platform.h"

namespace trilane {

Result<std::string> OfficialCatalogueText(const std::string& cataloguePath, const std::string& assetsDir) {
  const FileSystem& files = *GetPlatform().files;
  if (!cataloguePath.empty()) {
    Result<std::string> text = files.ReadFile(cataloguePath);
    if (!text) return Result<std::string>::Failure("--catalogue: " + text.error());
    return text;
  }
  Result<std::string> packaged = files.ReadFile(assetsDir + "/" + SongDataContainer::kPackagedFileName);
  if (!packaged) {
    std::cerr << "trilane: no official catalogue (" << packaged.error() << ")\n";
    return std::string();
  }
  return packaged;
}

}  // namespace trilane
