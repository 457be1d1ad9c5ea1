/*
 * Checks what the game reads from and writes to the preference store, and the paths it builds,
 * under three platforms: a real desktop one on an empty folder, the fixture's, and one with
 * nothing installed. The accessors take no store as argument but go to the platform in scope, so
 * it has to be installed before the first call. Several tests also look into the store directly,
 * so a setter and a getter that share a mistake would not pass.
 */
#include <gtest/gtest.h>

#include "backends/desktop/DesktopPlatform.h"
#include "core/ConstraintsProperty.h"
#include "core/Facilities.h"
#include "core/StringUtility.h"
#include "tests/support/CoreFixture.h"

namespace trilane {
namespace {

using PreferenceAccessorsTest = CoreFixture;

// A first launch: a new persistent folder with a new store in it, as the desktop app makes.
TEST(FreshInstallTest, DefaultsOfAnEmptyStore) {
  test_support::TempFolder folder;
  DesktopOptions options;
  options.dataDir = folder / "new-player";
  auto desktop = DesktopPlatform::Create(options);
  ASSERT_TRUE(desktop) << desktop.error();
  Platform installed;
  desktop.value()->InstallInto(installed);
  // Declared last, so it ends first, while the desktop objects and the folder behind it still
  // exist.
  ScopedPlatform scope{installed};

  EXPECT_EQ(ConstraintsProperty::GetCurrency(), 250);
  EXPECT_TRUE(ConstraintsProperty::IsMusicOn());
  EXPECT_TRUE(ConstraintsProperty::IsSoundOn());
  EXPECT_TRUE(ConstraintsProperty::IsVibrateOn());
  EXPECT_FALSE(ConstraintsProperty::GetHadUpLoadSong());
  EXPECT_FALSE(ConstraintsProperty::GetIntroTuto());
  EXPECT_FALSE(ConstraintsProperty::GetTutoSlash());
  EXPECT_FALSE(ConstraintsProperty::GetTutoArcher());
  EXPECT_FALSE(ConstraintsProperty::GetNotification());
  // "FirstTime" is read with its default 0 by the boot: nothing may be stored under it yet.
  EXPECT_FALSE(installed.prefs->HasKey(StringUtility::PlayerPerfabsKeyFirstTime));
}

struct Accessor {
  const char* key;
  bool (*read)();
  bool isSwitch;  // on while 0; otherwise a flag, set only by 1
};

// Keys are spelled out instead of taken from the constants: saved settings sit under these exact
// texts, SetNotifycation included, and a changed key would lose them.
const Accessor kAccessors[] = {
    {"Music", &ConstraintsProperty::IsMusicOn, true},
    {"Sound", &ConstraintsProperty::IsSoundOn, true},
    {"Vibrate", &ConstraintsProperty::IsVibrateOn, true},
    {"UploadSong", &ConstraintsProperty::GetHadUpLoadSong, false},
    {"TutorialIntro", &ConstraintsProperty::GetIntroTuto, false},
    {"TutorialSlash", &ConstraintsProperty::GetTutoSlash, false},
    {"TutorialArcher", &ConstraintsProperty::GetTutoArcher, false},
    {"SetNotifycation", &ConstraintsProperty::GetNotification, false},
};

TEST_F(PreferenceAccessorsTest, SwitchesAreOnOnlyAtZeroAndFlagsSetOnlyAtOne) {
  struct Stored {
    std::optional<int> value;
    bool switchOn;
    bool flagSet;
  };
  // With nothing stored the result is the same as with 0, for both kinds. 2 and -1 give false on
  // both, so a flag is not simply "non-zero", nor a switch the opposite of a flag.
  const Stored cases[] = {{std::nullopt, true, false}, {0, true, false}, {1, false, true}, {2, false, false},
                          {-1, false, false}};
  for (const Accessor& accessor : kAccessors) {
    for (const Stored& stored : cases) {
      ASSERT_TRUE(prefs.DeleteAll());
      if (stored.value) {
        ASSERT_TRUE(prefs.SetInt(accessor.key, *stored.value));
      }
      const bool expected = accessor.isSwitch ? stored.switchOn : stored.flagSet;
      EXPECT_EQ(accessor.read(), expected)
          << accessor.key << " holding " << (stored.value ? std::to_string(*stored.value) : "nothing");
    }
  }
}

TEST_F(PreferenceAccessorsTest, FlagSettersStoreOneUnderTheirKey) {
  const std::pair<const char*, void (*)()> setters[] = {
      {"UploadSong", &ConstraintsProperty::SetUpLoadSong},   {"TutorialIntro", &ConstraintsProperty::SetIntroTuto},
      {"TutorialSlash", &ConstraintsProperty::SetTutoSlash}, {"TutorialArcher", &ConstraintsProperty::SetTutoArcher},
      {"SetNotifycation", &ConstraintsProperty::SetNotification},
  };
  for (const auto& [key, set] : setters) {
    // Starts from 2, which reads as not set, so the setter has to overwrite a value and not merely
    // fill a gap. The fallback of -7 below tells a missing key from a stored one.
    ASSERT_TRUE(prefs.SetInt(key, 2));
    set();
    EXPECT_EQ(prefs.GetInt(key, -7), 1) << key;
  }
}

TEST_F(PreferenceAccessorsTest, CurrencyIsStoredUnchanged) {
  // Zero must not be mistaken for no value, nor a negative amount be raised to zero. None of the
  // three equals the fallback 250, so a lost write shows up.
  for (const int value : {0, -30, 1'000'000}) {
    ConstraintsProperty::SetCurrency(value);
    EXPECT_EQ(prefs.GetInt("PlayerCurrency", 250), value);
    EXPECT_EQ(ConstraintsProperty::GetCurrency(), value);
  }
}

TEST_F(PreferenceAccessorsTest, PathsSitUnderThePersistentFolder) {
  const std::string p = folder.path() + "/";
  // The folder paths end in a slash, so names are appended to them directly.
  EXPECT_EQ(ConstraintsProperty::GetPersistentPath(), p);
  EXPECT_EQ(ConstraintsProperty::PathSong(), p + "Song/");
  EXPECT_EQ(ConstraintsProperty::PathData(), p + "Data/");
  EXPECT_EQ(ConstraintsProperty::PathLocalSong(), p + "Data/localsong.json");
  EXPECT_EQ(ConstraintsProperty::GetStreamingPath(), "file://" + folder.path() + "/assets/");
  EXPECT_EQ(ConstraintsProperty::PathSongStreaming(), ConstraintsProperty::GetStreamingPath());
  EXPECT_EQ(ConstraintsProperty::PathDownloadSong(), "http://127.0.0.1:8765/");
}

// A platform with nothing installed is the null version of every facility: the game reads
// defaults, keeps nothing and says why a write failed, instead of dereferencing null.
TEST(ConstraintsPropertyWiringTest, WithOnlyTheNullFacilitiesReadsAreDefaultsAndNothingIsKept) {
  ScopedPlatform none{Platform{}};
  EXPECT_EQ(ConstraintsProperty::GetCurrency(), ConstraintsProperty::CurrencyBase);
  // 50 above the base, so that a write that was kept would change the next read.
  ConstraintsProperty::SetCurrency(ConstraintsProperty::CurrencyBase + 50);
  EXPECT_EQ(ConstraintsProperty::GetCurrency(), ConstraintsProperty::CurrencyBase);
  // The persistent folder is empty here, which leaves only the slash and the subfolder.
  EXPECT_EQ(ConstraintsProperty::PathSong(), "/Song/");
  EXPECT_FALSE(ConstraintsProperty::WriteFileText(ConstraintsProperty::PathLocalSong(), "[]").ok());
  const Status written = Files().WriteFile(ConstraintsProperty::PathLocalSong(), "[]");
  ASSERT_FALSE(written.ok());
  EXPECT_NE(written.error().find("no file system"), std::string::npos) << written.error();
}

}  // namespace
}  // namespace trilane
