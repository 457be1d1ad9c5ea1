#pragma once
#include <gtest/gtest.h>

#include "backends/desktop/DesktopApplicationFacts.h"
#include "tests/fakes/FakeHttpLoader.h"
#include "backends/desktop/LocalFileSystem.h"
#include "backends/store/MemoryPreferenceStore.h"
#include "platform/Platform.h"
#include "tests/support/TempFolder.h"

namespace trilane {

// Installs an in-memory preference store, the real file system, a canned content server and
// application facts whose persistent folder is a fresh temporary folder.
class CoreFixture : public ::testing::Test {
 protected:
  test_support::TempFolder folder;
  MemoryPreferenceStore prefs;
  LocalFileSystem files;
  FakeHttpLoader loader;
  DesktopApplicationFacts app{folder.path(), folder / "assets", "http://127.0.0.1:8765/"};

 private:
  Platform Facilities() {
    Platform p;
    p.prefs = &prefs;
    p.files = &files;
    p.app = &app;
    p.loader = &loader;
    return p;
  }
  ScopedPlatform installed_{Facilities()};
};

}  // namespace trilane
