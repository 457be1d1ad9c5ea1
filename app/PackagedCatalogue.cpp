#include "app/PackagedCatalogue.h"

#include <iostream>

#include "content/ItemGameContainer.h"
#include "content/SongDataContainer.h"
#include "platform/FileSystem.h"
#include "platform/Platform.h"

namespace trilane {

Result<std::string> OfficialCatalogueText(const std::string& cataloguePath, const std::string& assetsDir) {
  const FileSystem& files = *GetPlatform().files;
  if (!cataloguePath.empty()) {
    Result<std::string> text = files.ReadFile(cataloguePath);
    if (!text) return Result<std::string>::Failure("--catalogue: " + text.error());
    // The packaged catalogue may break and leave the list empty; a catalogue asked for by
    // name that is not a song list is an error.
    if (const ItemGameContainer::Reading reading = ItemGameContainer::JsonDecode(text.value()); !reading.complete())
      return Result<std::string>::Failure("--catalogue: " + cataloguePath + " is not a song list: " + reading.error);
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
