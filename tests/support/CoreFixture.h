#pragma once
#include <gtest/gtest.h>

#include "backends/desktop/DesktopApplicationFacts.h"
#include "tests/fakes/FakeHttpLoader.h"
#include "backends/desktop/LocalFileSystem.h"
#include "backends/store/MemoryPreferenceStore.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestPlatform.h"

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
  TestPlatform installed_{prefs, files, app, loader};
};

}  // namespace trilane
