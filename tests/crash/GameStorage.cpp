/*
 * Starts the desktop platform over a folder and installs it with the fake loader swapped in; when
 * creation fails, only the error is set and nothing is installed.
 */
#include "tests/crash/GameStorage.h"

namespace trilane::crash {

GameStorage::GameStorage(const std::string& folder) {
  DesktopOptions options;
  options.dataDir = folder;
  Result<std::unique_ptr<DesktopPlatform>> created = DesktopPlatform::Create(options);
  if (!created) {
    error_ = created.error();
    return;
  }
  desktop_ = std::move(created).value();
  Platform platform = GetPlatform();
  desktop_->InstallInto(platform);
  platform.loader = &loader_;
  installed_ = std::make_unique<ScopedPlatform>(platform);
}

}  // namespace trilane::crash
