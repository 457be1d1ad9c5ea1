#pragma once
#include <string>

#include "engine/Result.h"

namespace trilane {

// The official catalogue text: the file `cataloguePath` names, else "songdata.json" in the
// packaged data folder. A missing packaged catalogue is reported on standard error and
// leaves the official list empty, as a broken one would; a missing named file fails.
// The platform's file system must be installed.
[[nodiscard]] Result<std::string> OfficialCatalogueText(const std::string& cataloguePath, const std::string& assetsDir);

}  // namespace trilane
