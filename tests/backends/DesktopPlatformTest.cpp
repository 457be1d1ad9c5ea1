/*
 * Checks how the desktop backend turns its options and environment into folders and addresses, and
 * what it installs into a Platform. The first tests call the resolving functions directly with
 * values passed in, so no environment variable has to be changed. The later ones build a whole
 * DesktopPlatform in a temporary folder, once to see stored data survive a second start and once
 * to see bad options refused.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "backends/desktop/DesktopPlatform.h"
#include "platform/PreferenceStore.h"
#include "tests/support/TempFolder.h"

namespace trilane {
namespace {

TEST(DesktopApplicationFactsTest, PersistentFolderChoice) {
  const std::string cwd = std::filesystem::current_path().string();
  struct Case {
    std::string dataDir;
    const char* xdg;
    const char* home;
    std::string expected;  // empty: an error
  };
  // The order of choice is the given folder, then the XDG one, then the home folder. A relative
  // given folder is taken from the current one, but a relative or empty XDG or home value counts
  // as unset: with "rel" for both, nothing is left and the result is an error.
  const Case cases[] = {
      {"/srv/player/", "/x", "/h", "/srv/player"},
      {"rel/dir", nullptr, nullptr, cwd + "/rel/dir"},
      {"", "/x/data", "/h", "/x/data/trilane"},
      {"", "relative/xdg", "/h", "/h/.local/share/trilane"},
      {"", "", "/h/", "/h/.local/share/trilane"},
      {"", nullptr, "/h", "/h/.local/share/trilane"},
      {"", nullptr, nullptr, ""},
      {"", "rel", "rel", ""},
  };
  for (const Case& c : cases) {
    auto folder = DesktopApplicationFacts::ResolveDataDir(c.dataDir, c.xdg, c.home);
    if (c.expected.empty()) {
      EXPECT_FALSE(folder) << c.dataDir;
    } else {
      ASSERT_TRUE(folder) << folder.error();
      EXPECT_EQ(folder.value(), c.expected);
    }
  }
}

TEST(DesktopApplicationFactsTest, ContentUrlEndsInASlash) {
  EXPECT_EQ(DesktopApplicationFacts::NormalizeContentUrl("http://127.0.0.1:8765").value(), "http://127.0.0.1:8765/");
  EXPECT_EQ(DesktopApplicationFacts::NormalizeContentUrl("http://c.example/songs/").value(), "http://c.example/songs/");
  EXPECT_EQ(DesktopApplicationFacts::NormalizeContentUrl("file:///srv/content").value(), "file:///srv/content/");
  // Refused are an empty text, an address without a scheme, a scheme that is neither http nor
  // file, and one with no host.
  for (const char* bad : {"", "127.0.0.1:8765", "ftp://c/", "http://"})
    EXPECT_FALSE(DesktopApplicationFacts::NormalizeContentUrl(bad)) << bad;
}

TEST(DesktopPlatformTest, CreatesThePersistentFolderAndKeepsPreferencesInIt) {
  test_support::TempFolder folder;
  DesktopOptions options;
  options.dataDir = folder / "deep/player";
  options.contentUrl = "http://127.0.0.1:9/";
  {
    // The inner block ends the first desktop before the second Create opens the same folder, so
    // the value read later must come from the disk.
    auto desktop = DesktopPlatform::Create(options);
    ASSERT_TRUE(desktop) << desktop.error();
    Platform platform;
    desktop.value()->InstallInto(platform);
    EXPECT_EQ(platform.app->persistentDataPath(), folder / "deep/player");
    EXPECT_EQ(platform.app->contentBaseUrl(), "http://127.0.0.1:9/");
    EXPECT_EQ(platform.app->packagedDataUrl(), "file://" + DesktopApplicationFacts::DefaultAssetsFolder() + "/");
    EXPECT_TRUE(platform.files && platform.loader && platform.decoder && platform.onsets);
    ASSERT_TRUE(platform.prefs->SetInt("PlayerCurrency", 400));
  }
  EXPECT_TRUE(std::filesystem::exists(folder / "deep/player/preferences.db"));
  auto again = DesktopPlatform::Create(options);
  ASSERT_TRUE(again) << again.error();
  Platform platform;
  again.value()->InstallInto(platform);
  // The default of 250 would come back if the stored 400 had been lost.
  EXPECT_EQ(platform.prefs->GetInt("PlayerCurrency", 250), 400);
}

TEST(DesktopPlatformTest, BadOptionsAreClearErrors) {
  test_support::TempFolder folder;
  // A plain file where a parent folder is needed, so the data folder cannot be created.
  const std::string blocker = folder.Write("file", "x");
  DesktopOptions options;
  options.dataDir = blocker + "/player";
  auto notAFolder = DesktopPlatform::Create(options);
  ASSERT_FALSE(notAFolder);
  EXPECT_NE(notAFolder.error().find(blocker), std::string::npos) << notAFolder.error();

  // Back to a usable folder, so that only the address can be the cause of the second error.
  options.dataDir = folder / "ok";
  options.contentUrl = "content.example";
  auto badUrl = DesktopPlatform::Create(options);
  ASSERT_FALSE(badUrl);
  EXPECT_NE(badUrl.error().find("--content-url"), std::string::npos);
}

}  // namespace
}  // namespace trilane
