/*
 * Runs the built game as a process of its own and judges it from outside. A test hands a
 * ScriptedGame a short script and gets back an exit code, the printed step lines, a log and the
 * error output; several tests then open the files left in the data folder. That folder stays with
 * the ScriptedGame from one run to the next, so tests of a later launch can first play
 * kFirstLaunch on the same object. The helpers at the top copy the packaged data for a test to
 * change and read a number back from the stored preferences.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "backends/store/SqlitePreferenceStore.h"
#include "content/LoadingSceneGame.h"
#include "core/StringUtility.h"
#include "platform/PreferenceStore.h"
#include "tests/support/DamagedStore.h"
#include "tests/support/HeldStoreFile.h"
#include "tests/support/ScriptedGame.h"
#include "tests/support/SilentServer.h"

namespace trilane {
namespace {

using test_support::ReadWhole;
using test_support::ScriptedGame;
using test_support::TempFolder;

// A copy of the packaged data, for a test to damage.
std::string CopyOfPackagedData(const TempFolder& folder) {
  // The copy lives inside the caller's TempFolder, so that folder has to outlast the run that
  // reads it. Without the recursive option the contents of subfolders would be left out.
  const std::string copy = folder / "assets";
  std::filesystem::copy(test_support::PackagedAssets(), copy, std::filesystem::copy_options::recursive);
  return copy;
}

// Reads the file through a connection of its own, so it sees what reached the disk and not what
// the game held in memory. The two negative answers differ: -1 means the store opened but has no
// such key, -2 that it could not be opened. A test that expects -1 therefore also proves that the
// file is a readable store.
int StoredInt(const std::string& dataFolder, const char* key) {
  auto store = SqlitePreferenceStore::Open(dataFolder + "/preferences.db");
  return store ? store.value()->GetInt(key, -1) : -2;
}

TEST(BootScript, AFirstLaunchCopiesTheTutorialSongAndPlaysItsLevelWithThePrompts) {
  ScriptedGame game;
  const auto run = game.Run(R"(# a first launch
until LoadingPanel 5
until TapPanel 20
expect-text TapPanel "TAP TO START"
tap TapPanel
until "TAP TO PLAY" 10
tap "TAP TO PLAY"
until "Enemy Here" 20
quit
)");
  ASSERT_EQ(run.exitCode, 0) << run.out << run.log;
  EXPECT_NE(run.out.find("ok 8 until \"Enemy Here\" 20"), std::string::npos) << run.out;
  for (const char* file : {"tutorial.json", "tutorial.mp3"})
    EXPECT_EQ(ReadWhole(game.data() / (std::string("Song/") + file)),
              ReadWhole(test_support::PackagedAssets() + "/" + file))
        << file;
  // The log has to name the path under Song/, which tells the copied file from the packaged one of
  // the same name.
  EXPECT_NE(run.log.find("Song/tutorial.mp3"), std::string::npos) << "the level plays the copied song\n" << run.log;
}

TEST(BootScript, ASecondLaunchOpensTheHomeSceneWithoutTouchingTheSongFolder) {
  ScriptedGame game;
  ASSERT_EQ(game.Run(test_support::kFirstLaunch).exitCode, 0);
  // The first launch left this chart behind. Deleting it makes a second copy visible: if the next
  // boot copied the tutorial again, the file would be back.
  const std::filesystem::path chart = game.data() / "Song/tutorial.json";
  std::filesystem::remove(chart);
  const auto run = game.Run("until HomePanel 20\nexpect-not TapPanel\nquit\n");
  EXPECT_EQ(run.exitCode, 0) << run.out << run.log;
  EXPECT_FALSE(std::filesystem::exists(chart)) << "the second boot copied the tutorial again";
}

TEST(BootScript, AContentServerThatNeverAnswersStillReachesTheHomeScene) {
  ScriptedGame game;
  ASSERT_EQ(game.Run(test_support::kFirstLaunch).exitCode, 0);
  // The first launch ran against the usual server, and the silent one takes over just for the
  // second run. It is a local of the test, so it stays up until that run has ended.
  test_support::SilentServer silent;
  game.contentUrl = silent.url();
  const auto run = game.Run("until HomePanel 12\nquit\n");
  EXPECT_EQ(run.exitCode, 0) << run.out << run.log;
}

// The script fixes the order: the notice has to come up first, and the home scene after it. The
// game is pointed at the damaged copy by --assets-dir, so the packaged data that other tests use
// stays whole.
TEST(BootScript, WithoutItsPackagedChartTheTutorialIsToldMissingAndTheHomeSceneOpens) {
  TempFolder folder;
  const std::string assets = CopyOfPackagedData(folder);
  std::filesystem::remove(assets + "/tutorial.json");
  ScriptedGame game;
  const auto run = game.Run(R"(until NotifyPanel 10
expect-text NotifyPanel "The tutorial could not be loaded"
until HomePanel 10
quit
)",
                            {"--assets-dir", assets});
  EXPECT_EQ(run.exitCode, 0) << run.out << run.log;
  EXPECT_NE(run.log.find("ERRORRR"), std::string::npos) << run.log;
  // The answer -1 is the default for an absent key, so the store was opened and the first-launch
  // mark was never written.
  EXPECT_EQ(StoredInt(game.data().path(), StringUtility::PlayerPerfabsKeyFirstTime), -1)
      << "the next launch tries the tutorial again";
}

TEST(BootScript, ATerminatedGameClosesAsAPhoneAppDoesWithItsDataWritten) {
  ScriptedGame game;
  // The last step waits a day, so the run can end in time just by being terminated. The second
  // argument is the output line of step 2, which ties the termination to a point after the tap.
  const auto run = game.RunAndTerminate("until TapPanel 20\ntap TapPanel\nwait 86400\n", "ok 2 tap TapPanel");
  // Closing the game during a wait makes that step fail, so the exit code is 1 although the
  // shutdown itself was orderly. The mark read from the store below shows that the data was
  // written all the same.
  EXPECT_EQ(run.exitCode, 1) << "the wait did not end by itself\n" << run.out;
  EXPECT_NE(run.out.find("fail 3 wait 86400: the game was closed"), std::string::npos) << run.out;
  EXPECT_NE(run.log.find("Pause"), std::string::npos) << "paused before quitting\n" << run.log;
  EXPECT_EQ(StoredInt(game.data().path(), StringUtility::PlayerPerfabsKeyFirstTime), 1);
}

// An imported song's first level: its chart is made on the way in and kept in the save
// record, which only a pause or a quit writes to disk.
TEST(BootScript, ATerminatedLevelOfAnImportedSongLeavesItsChartInTheSaveFile) {
  ScriptedGame game;
  ASSERT_EQ(game.Run(test_support::kFirstLaunch).exitCode, 0);
  TempFolder music;
  const std::string song = music / "My Song.mp3";
  std::filesystem::copy_file(test_support::ServedContent() + "/MorningLights.mp3", song);
  game.data().Write("Data/localsong.json", "");  // makes the folder
  // The stream is a temporary and closes at the end of this statement, so the list is complete on
  // disk before the game starts. The one song has the same file as its path and its pathMp3.
  std::ofstream(game.data() / "Data/localsong.json")
      << R"({"songs":[{"path":")" << song << R"(","pathMp3":")" << song
      << R"(","name":"My Song","type":"Open","theme":2,"isLocalSong":true}]})";
  const auto run = game.RunAndTerminate(R"(until HomePanel 30
expect-text "Cell 1/Name" "My Song"
tap "Cell 1/OnBtnPlay"
until ChoseTypePanel 5
tap Slash
until TapPanel 60
wait 86400
)",
                                        "ok 6 until TapPanel 60");
  // Checked before the save file, so that a level that was never reached is not mistaken for a
  // save that was not written.
  ASSERT_NE(run.out.find("ok 6 until TapPanel 60"), std::string::npos) << run.out << run.log;
  ASSERT_TRUE(std::filesystem::exists(game.data() / "UserData.data")) << run.log;
  const std::string dump = game.data() / "record.json";
  // The save file is turned into text by the trilane-save tool, whose output the shell sends to
  // record.json. The single quotes keep paths with spaces in one piece.
  ASSERT_EQ(std::system(("'" + std::string(TRILANE_BIN_DIR) + "/trilane-save' dump '" + game.data() /
                         "UserData.data' >'" + dump + "'")
                            .c_str()),
            0);
  EXPECT_NE(ReadWhole(dump).find(song), std::string::npos) << ReadWhole(dump);
}

// The game gets no --assets-dir here, so it has to find its data from where its executable lies.
// The installed chart is deleted while the build's own stays. The notice about the tutorial can
// then come up just when the installed data was read; with the build's data the tutorial would
// start instead.
TEST(BootScript, AnInstalledGameRunsFromItsPrefixWithItsData) {
  TempFolder prefix;
  const std::string build = std::filesystem::path(TRILANE_BIN_DIR).parent_path().string();
  ASSERT_EQ(std::system(("cmake --install '" + build + "' --prefix '" + prefix.path() + "' --component game >/dev/null").c_str()), 0);
  std::filesystem::remove(prefix / "share/trilane/tutorial.json");  // tells the installed data from the build's
  ScriptedGame game;
  game.executable = prefix / "bin/trilane";
  const auto run = game.Run("until NotifyPanel 10\nuntil HomePanel 10\nquit\n");
  EXPECT_EQ(run.exitCode, 0) << run.out << run.log;
}

// Matches by the beginning of the name, since the rest differs from store to store. The paths come
// in no fixed order, so a caller should check the count before it takes the first.
std::vector<std::string> StoresKeptAside(const TempFolder& data) {
  std::vector<std::string> aside;
  for (const auto& entry : std::filesystem::directory_iterator(data.path()))
    if (entry.path().filename().string().starts_with("preferences.db.unreadable-")) aside.push_back(entry.path());
  return aside;
}

// The two cases differ in what survives. From the damaged page the wallet is recovered and the
// boot goes on to the home scene. From the text file nothing is: the launch counts as a first one,
// shows TapPanel, and the wallet key is absent, which StoredInt answers with -1.
TEST(BootScript, AnUnreadableStoreIsKeptAsideAndThePlayerToldOnceWhatWasKept) {
  const struct {
    const char* what;
    std::function<void(const std::string&)> make;
    const char* notice;
    const char* firstScreen;
    int wallet;
  } cases[] = {
      {"a damaged page", test_support::MakeDamagedStore, LoadingSceneGame::kProgressPartlyReadNotice, "HomePanel",
       test_support::kDamagedStoreWallet},
      {"not a database", [](const std::string& p) { std::ofstream(p) << "my shopping list"; },
       LoadingSceneGame::kProgressUnreadNotice, "TapPanel", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedGame game;
    const std::string path = game.data() / "preferences.db";
    c.make(path);
    // Read before the run, because the game moves this file aside and puts a new store in its
    // place. The bytes kept aside must equal these.
    const std::string damaged = ReadWhole(path);
    const auto run = game.Run("until NotifyPanel 10\nexpect-text NotifyPanel \"" + std::string(c.notice) +
                              "\"\nuntil " + c.firstScreen + " 30\nquit\n");
    EXPECT_EQ(run.exitCode, 0) << run.out << run.log;
    const std::vector<std::string> aside = StoresKeptAside(game.data());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadWhole(aside[0]), damaged);
    EXPECT_EQ(StoredInt(game.data().path(), StringUtility::PlayerPerfabsKeyCurrency), c.wallet);

    // Either way the level (the tutorial's) has been started once: the next start goes home.
    const auto next = game.Run("until HomePanel 30\nexpect-not NotifyPanel\nquit\n");
    EXPECT_EQ(next.exitCode, 0) << "told once\n" << next.out;
  }
}

TEST(BootScript, AStoreHeldByAnotherProgramNeverStopsThePlayAndAtTheEndThePlayerIsToldOnce) {
  ScriptedGame game;
  ASSERT_EQ(game.Run(test_support::kFirstLaunch).exitCode, 0);
  const std::string path = game.data() / "preferences.db";
  const char* script = "until HomePanel 20\ntap OnClickShowSetting\nuntil SettingPanel\ntap ChangeStateSound\n"
                       "tap ChangeStateVibrate\nexpect \"SettingPanel/ChangeStateSound\"\nquit\n";
  {
    // The inner block ends the hold before StoredInt opens the file. Were it still held there, the
    // answer could be -2, which says nothing about the key.
    test_support::HeldStoreFile held(path);
    const auto run = game.Run(script);
    EXPECT_EQ(run.exitCode, 0) << run.out << run.log;
    std::size_t told = 0;
    // Counts how often the message occurs by searching on from one place after the last hit. The
    // next check pins the full wording, this one that it is said once.
    for (std::size_t at = run.err.find("could not be saved"); at != std::string::npos;
         at = run.err.find("could not be saved", at + 1))
      ++told;
    EXPECT_EQ(told, 1u) << run.err;
    EXPECT_NE(run.err.find("trilane: Your latest coins, stars and unlocks could not be saved"), std::string::npos);
  }
  EXPECT_EQ(StoredInt(game.data().path(), StringUtility::PlayerPerfabsKeySound), -1) << "nothing reached the file";
}

TEST(BootScript, AStoreHeldForAWhileGetsTheWritesKeptMeanwhileAtTheNextPause) {
  ScriptedGame game;
  ASSERT_EQ(game.Run(test_support::kFirstLaunch).exitCode, 0);
  test_support::HeldStoreFile held(game.data() / "preferences.db");
  const auto run = game.RunAndTerminate(
      "until HomePanel 20\ntap OnClickShowSetting\nuntil SettingPanel\ntap ChangeStateSound\nwait 86400\n",
      "ok 4 tap ChangeStateSound", 60, {}, [&] { held.Release(); });
  EXPECT_NE(run.out.find("ok 4 tap ChangeStateSound"), std::string::npos) << run.out << run.log;
  EXPECT_EQ(StoredInt(game.data().path(), StringUtility::PlayerPerfabsKeySound), 1);
  EXPECT_EQ(run.err.find("could not be saved"), std::string::npos) << run.err;
  EXPECT_NE(run.log.find("kept in memory and tried again"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("the writes kept in memory are stored now"), std::string::npos) << run.log;
}

TEST(BootScript, AFailedStepEndsTheRunWithExitCodeOne) {
  ScriptedGame game;
  const auto run = game.Run("until LoadingPanel 5\nexpect NoSuchThing\nwait 1\n");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.out.find("ok 1 until LoadingPanel 5\n"), std::string::npos) << run.out;
  // The newline at the end of the expected text pins the reason as well, up to its last word.
  EXPECT_NE(run.out.find("fail 2 expect NoSuchThing: NoSuchThing is not shown\n"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("wait 1"), std::string::npos) << "no step runs after a failure";
}

TEST(BootScript, AScriptThatCannotBeReadEndsWithExitCodeTwo) {
  ScriptedGame game;
  // A number that is not finite would make a step wait for ever.
  for (const char* script : {"until \"HomePanel\n", "jump 3\n", "wait soon\n", "wait inf\n", "until HomePanel nan\n",
                             "drag 1 2 3 4 1e999\n"}) {
    // Exit code 2 sets a script that cannot be read apart from one whose step failed, which gives
    // 1. The scripts have an open quote, an unknown step, a word for a number, and then inf, nan
    // and 1e999, which is too large for a double and would be read as infinity.
    const auto run = game.Run(script);
    EXPECT_EQ(run.exitCode, 2) << script << run.out;
  }
}

}  // namespace
}  // namespace trilane
