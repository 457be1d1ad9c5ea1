#pragma once
#include <memory>
#include <string>

#include "backends/desktop/DesktopPlatform.h"
#include "tests/fakes/FakeHttpLoader.h"
#include "platform/Platform.h"

namespace trilane::crash {

// The game's storage over a folder, as a start builds it, installed for as long as it
// lives; the loader stays fake.
class GameStorage {
 public:
  explicit GameStorage(const std::string& folder);
  // Why the start failed, or empty.
  [[nodiscard]] const std::string& error() const { return error_; }
  [[nodiscard]] FakeHttpLoader& loader() { return loader_; }

 private:
  std::string error_;
  FakeHttpLoader loader_;
  std::unique_ptr<DesktopPlatform> desktop_;
  std::unique_ptr<ScopedPlatform> installed_;
};

}  // namespace trilane::crash
