// The home screen played end to end through the scripted player, against a loopback
// trilane-server and a fresh data folder each.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "backends/desktop/DesktopPlatform.h"
#include "backends/store/MemoryPreferenceStore.h"
#include "backends/store/SqlitePreferenceStore.h"
#include "content/ItemGameContainer.h"
#include "content/SongDictionary.h"
#include "platform/Platform.h"
#include "tests/support/HomeScriptFixture.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/SilentServer.h"

namespace trilane {
namespace {

namespace fs = std::filesystem;
using test_support::ReadWhole;
using test_support::ScriptedGame;
using test_support::SilentServer;
using test_support::TempFolder;

// A content folder like the served one, with some of its files left out (linked or copied,
// not symlinked: the server serves nothing that leads out of its folder).
class PartialContent {
 public:
  // Only the folder's top level is walked and names are compared whole. A name in `missing` that
  // matches no entry is ignored, so a misspelt one leaves the content complete.
  explicit PartialContent(const std::vector<std::string>& missing) {
    for (const auto& entry : fs::directory_iterator(test_support::ServedContent())) {
      const std::string name = entry.path().filename().string();
      if (std::find(missing.begin(), missing.end(), name) == missing.end()) Restore(name);
    }
  }
  [[nodiscard]] const std::string& path() const { return folder_.path(); }
  // Also called by a test between two runs, to put a left-out file back into the folder that is
  // being served.
  void Restore(const std::string& name) const {
    const fs::path from = fs::path(test_support::ServedContent()) / name;
    std::error_code linked;
    // A hard link cannot cross file systems. The error_code overload reports that instead of
    // throwing, and the copy below takes over. Restore is for names not yet in the folder: with
    // the name taken the link fails too, and copy_file then throws rather than overwrite.
    fs::create_hard_link(from, folder_ / name, linked);
    if (linked) fs::copy_file(from, folder_ / name);
  }

 private:
  TempFolder folder_;
};

// A player past the first launch's tutorial, on the home screen from the next launch on.
class HomeScripts : public test_support::HomeScriptFixture {
 protected:
  explicit HomeScripts(const std::string& content = test_support::ServedContent()) : HomeScriptFixture(content) {}

  // The player's preference store, read after the game has ended.
  [[nodiscard]] std::unique_ptr<SqlitePreferenceStore> Preferences() const {
    // Opens the store file anew on each call, so the values are those the last run left. Used as a
    // temporary, the store is closed again at the end of the statement, before the next run of the
    // game opens the same file.
    auto store = SqlitePreferenceStore::Open(game_.data() / DesktopPlatform::kPreferenceFileName);
    EXPECT_TRUE(store) << store.error();
    return std::move(store).value();
  }

  // Requests to the content server for `file` since ForgetRequests.
  int Requested(const std::string& file) {
    const std::string log = game_.server().RequestLog().substr(seen_);
    // The slash before the name and the quote after it make the match exact: counting
    // "NeonHighway.json" does not pick up a request for "ArcherNeonHighway.json".
    const std::string request = "\"GET /" + file + "\"";
    int count = 0;
    for (size_t at = log.find(request); at != std::string::npos; at = log.find(request, at + 1)) ++count;
    return count;
  }
  // Nothing is erased: the log's present length becomes the offset from which both counters read.
  // This relies on the log only growing while the server lives.
  void ForgetRequests() { seen_ = game_.server().RequestLog().size(); }
  // Requests for song files (audio and charts) since ForgetRequests.
  [[nodiscard]] int SongFileRequests() {
    std::istringstream log(game_.server().RequestLog().substr(seen_));
    int count = 0;
    // Counts by exclusion: each GET line that does not mention remote-config is taken as a song
    // file, whichever song it belongs to.
    for (std::string line; std::getline(log, line);)
      if (line.find("GET /") != std::string::npos && line.find("remote-config") == std::string::npos) ++count;
    return count;
  }

  [[nodiscard]] bool InSongFolder(const std::string& name) const { return fs::exists(game_.data() / ("Song/" + name)); }


 private:
  // Byte offset into the server's request log. At zero the requests of the first launch are
  // counted as well, hence the ForgetRequests at the start of tests that count.
  size_t seen_ = 0;
};

TEST_F(HomeScripts, AFreshInstallListsTheUploadEntryAndTheCatalogueAndPreviewsTheFirstSong) {
  ForgetRequests();
  // Cell 0 is the upload entry, so twelve songs fill cells 1 to 12. The drags scroll to the end of
  // the list, where Cell 12 must exist and Cell 13 must not.
  const auto run = Play(R"(expect-text "Cell 0" "Play my song"
expect-text "Cell 1/Name" "Morning Lights"
wait 1
drag 540 1700 540 500 0.2
drag 540 1700 540 500 0.2
drag 540 1700 540 500 0.2
wait 1
until "Cell 12" 5
expect-text "Cell 12/Name" Starfall
expect-not "Cell 13"
)");
  // The script taps no song, so this entry and the single download below come from the home
  // screen's own preview.
  EXPECT_EQ(Preferences()->GetString("SongCurrentClick"), "MorningLights.mp3");
  EXPECT_EQ(Requested("MorningLights.mp3"), 1) << "the preview's download";
  EXPECT_NE(run.log.find("HERE MorningLights.mp3"), std::string::npos) << run.log;
}

TEST_F(HomeScripts, ArcherThenSlashDownloadWhatIsMissingAndNothingOnceEverythingIsThere) {
  ForgetRequests();
  const auto archer = Play(R"(tap "Cell 2/OnBtnPlay"
until ChoseTypePanel 5
expect-text ChoseTypePanel/SongName "Neon Highway"
tap Archer
until TapPanel 30
tap TapPanel
until ShootButtons 5
)");
  EXPECT_GE(Requested("NeonHighway.mp3"), 1);
  EXPECT_EQ(Requested("ArcherNeonHighway.json"), 1);
  // Each mode has its own chart file: Archer's carries the mode as a prefix, Slash's is the plain
  // song name. Playing one must not fetch the other's.
  EXPECT_EQ(Requested("NeonHighway.json"), 0);
  EXPECT_TRUE(InSongFolder("NeonHighway.mp3"));
  EXPECT_TRUE(InSongFolder("ArcherNeonHighway.json"));
  EXPECT_NE(archer.log.find("Song/NeonHighway.mp3"), std::string::npos) << "the level plays the song\n" << archer.log;

  ForgetRequests();
  // ShootButtons tell the modes apart: Archer showed them after the same tap on TapPanel, Slash
  // must not, even a second later.
  Play("tap \"Cell 2/OnBtnPlay\"\nuntil ChoseTypePanel 5\ntap Slash\nuntil TapPanel 30\ntap TapPanel\nwait 1\nexpect-not ShootButtons\n");
  EXPECT_EQ(Requested("NeonHighway.json"), 1);
  // The audio is on the device since the Archer run, so Slash fetches its chart and nothing else
  // of this song.
  EXPECT_EQ(Requested("NeonHighway.mp3"), 0);
  EXPECT_EQ(Requested("ArcherNeonHighway.json"), 0);

  ForgetRequests();
  Play("tap \"Cell 2/OnBtnPlay\"\nuntil ChoseTypePanel 5\ntap Slash\nuntil TapPanel 30\n");
  // With audio and chart both stored, a whole launch up to the level asks for no song file at all,
  // which includes the preview on the home screen.
  EXPECT_EQ(SongFileRequests(), 0);
}

TEST_F(HomeScripts, ACurrencySongPricedAtTheWholeWalletIsBoughtAndStaysOpen) {
  // The boundary case: the wallet equals the price, so 200 - 200 must leave exactly 0 and the
  // purchase must still go through. The value is written while no game is running.
  Preferences()->SetInt("PlayerCurrency", 200);
  Play(R"(drag 540 1700 540 900 0.3
wait 1
tap "Cell 8/OnBtnCurrency"
until ChoseTypePanel 5
tap ChoseTypePanel/Close
expect-text TopBar/MainCurrency/Value 0
)");
  // The default of -1 separates a stored 0 from an entry that was never written.
  EXPECT_EQ(Preferences()->GetInt("PlayerCurrency", -1), 0);
  // A second launch shows that the purchase was stored: the same cell now offers PLAY in place of
  // the price.
  Play("drag 540 1700 540 900 0.3\nwait 1\nexpect \"Cell 8/OnBtnPlay\"\nexpect-not \"Cell 8/OnBtnCurrency\"\n");
  EXPECT_EQ(Preferences()->GetString("TypeSongMidnightCircuit.mp3"), "Open");
}

TEST_F(HomeScripts, ACurrencySongAboveTheWalletTellsThePlayerAndChangesNothing) {
  Play(R"(drag 540 1700 540 600 0.3
wait 1
tap "Cell 10/OnBtnCurrency"
until NotifyPanel 2
expect-text NotifyPanel "Enough currency!"
expect-not ChoseTypePanel
)");
  // The wallet was not set beforehand, so the player holds the starting 250. With 250 as the
  // default, a missing entry counts as unchanged too.
  EXPECT_EQ(Preferences()->GetInt("PlayerCurrency", 250), 250);
  EXPECT_EQ(Preferences()->GetString("TypeSongLastStand.mp3"), "Currency");
}

TEST_F(HomeScripts, TheFreeCoinVideoPaysTwentyAtOnceAndCountsThemUp) {
  // 250 + 20 = 270. The amount is read from SubCurrency while the shop is open and from
  // MainCurrency once it is closed. The count-up for 20 lasts half a second, so the one-second
  // wait lets it finish.
  const auto run = Play(R"(tap OnClickShowShopCurrency
until ShopCurrencyPanel 2
expect-text TopBar/SubCurrency/Value 250
tap OnBtnBuyFree
until AdCard 5
wait 6
tap AdCard/Close
gone AdCard 3
wait 1
expect-text TopBar/SubCurrency/Value 270
tap ShopCurrencyPanel/OnBtnClose
expect-text TopBar/MainCurrency/Value 270
)");
  EXPECT_EQ(Preferences()->GetInt("PlayerCurrency", -1), 270);
}

// Escape is the back key (a phone's back button arrives as Escape): each press closes the
// panel on top, and only on the bare home screen does it ask whether to leave.
TEST_F(HomeScripts, TheBackKeyClosesOnePanelAPressAndOnTheHomeScreenAsksToLeave) {
  // The half-second wait after the mode choice closes would reveal a press that closed the panel
  // and also opened the question. In the last round Escape is pressed with the question open: it
  // must act as Cancel, leaving the home screen in place.
  Play(R"(tap OnClickShowShopEffect
until ShopEffectPanel 2
key Escape
gone ShopEffectPanel 2
tap OnClickShowShopCurrency
until ShopCurrencyPanel 2
key Escape
gone ShopCurrencyPanel 2
tap OnClickShowSetting
until SettingPanel 2
key Escape
gone SettingPanel 2
tap "Cell 1/OnBtnPlay"
until ChoseTypePanel 5
key Escape
gone ChoseTypePanel 2
wait 0.5
expect-not CofirmPanel
expect HomePanel
key Escape
until CofirmPanel 2
expect-text CofirmPanel "Leave Trilane?"
tap OnButtonCancelClick
gone CofirmPanel 2
key Escape
until CofirmPanel 2
key Escape
gone CofirmPanel 2
wait 0.5
expect HomePanel
expect "Cell 1/OnBtnPlay"
)");
}

TEST_F(HomeScripts, LeavingFromTheHomeScreenEndsTheGameAsAQuitAndKeepsThePlayersData) {
  // Differs from the starting 250, so a wallet that was reset on leaving would show.
  Preferences()->SetInt("PlayerCurrency", 321);
  // The script ends on the OK tap without a `quit`, so the ending looked for in the log is the one
  // the player asked for.
  const auto left = game_.Run(R"(until HomePanel 20
tap "Cell 3/OnBtnPlayMusicBackGround"
key Escape
until CofirmPanel 2
tap OnButtonOkClick
)");
  EXPECT_EQ(left.exitCode, 0) << left.out << left.log;
  const size_t leaving = left.log.find("The player left the game from the home screen");
  ASSERT_NE(leaving, std::string::npos) << left.log;
  // Searching from `leaving` on checks the order as well: a pause logged before the player left
  // does not count.
  EXPECT_NE(left.log.find("Pause", leaving), std::string::npos) << "closed as a phone closes an app\n" << left.log;
  EXPECT_EQ(Preferences()->GetInt("PlayerCurrency", -1), 321);
  EXPECT_EQ(Preferences()->GetString("SongCurrentClick"), "RainyWindow.mp3");
  EXPECT_TRUE(InSongFolder("tutorial.mp3"));
  Play("expect-text TopBar/MainCurrency/Value 321\nexpect-text \"Cell 3/Name\" \"Rainy Window\"\n");
}

// The second tap of a double tap on PLAY lands where ARCHER appears: the mode choice is
// still opening then and ignores it.
TEST_F(HomeScripts, ADoubleTapOnPlayLeavesTheModeChoiceOpenWithNoLevelStarted) {
  ForgetRequests();
  // The wait gives a wrongly accepted second tap time to bring up LoadingPanel before its absence
  // is checked.
  Play(R"(tap "Cell 2/OnBtnPlay"
tap 540 1230
wait 1
expect ChoseTypePanel
expect-not LoadingPanel
tap Archer
until TapPanel 30
)");
  EXPECT_EQ(Requested("ArcherNeonHighway.json"), 1) << "only the tap once the mode choice was open";
}

// A song whose audio or chart the server does not have: the notice, both panels gone, no
// level, the audio kept when only the chart failed; with the file back, the next try plays.
struct Missing {
  // Becomes the end of the generated test's name, where GoogleTest accepts only letters, digits
  // and underscores.
  const char* name;
  // Name in the content folder, used both to leave the file out and to restore it.
  const char* file;
  const char* notice;
};

// The content folder comes first, so that the game's server can serve it.
struct WithPartialContent {
  // GetParam is static and GoogleTest sets the parameter before it constructs the test, so a
  // member initializer may read it.
  PartialContent content{{::testing::TestWithParam<Missing>::GetParam().file}};
};

// The order of the bases matters: they are constructed left to right and destroyed in reverse, so
// the folder exists before the server starts and outlasts it. WithParamInterface is used because
// HomeScripts already brings in ::testing::Test, which TestWithParam would add a second time.
class MissingContent : public ::testing::WithParamInterface<Missing>, private WithPartialContent, public HomeScripts {
 protected:
  MissingContent() : HomeScripts(content.path()) {}
  using WithPartialContent::content;
};

TEST_P(MissingContent, EndsWithTheNoticeAndTheNextTryWorks) {
  const Missing m = GetParam();
  Play(std::string(R"(tap "Cell 3/OnBtnPlay"
until ChoseTypePanel 5
tap Slash
until NotifyPanel 30
expect-text NotifyPanel ")") + m.notice + R"("
expect-not ChoseTypePanel
expect-not LoadingPanel
expect-not TapPanel
expect HomePanel
)");
  // With the audio missing, nothing may be in the song folder. With only RainyWindow.json missing,
  // the comparison is true and RainyWindow.mp3 must have been kept.
  EXPECT_EQ(InSongFolder("RainyWindow.mp3"), std::string(m.file) != "RainyWindow.mp3");
  // The game's server keeps serving this same folder, so the file is there for the next run
  // without a new server.
  content.Restore(m.file);
  Play("tap \"Cell 3/OnBtnPlay\"\nuntil ChoseTypePanel 5\ntap Slash\nuntil TapPanel 30\n");
}

INSTANTIATE_TEST_SUITE_P(Files, MissingContent,
                         ::testing::Values(Missing{"Audio", "RainyWindow.mp3", "ERROR DOWNLOAD SONG"},
                                           Missing{"Chart", "RainyWindow.json", "ERROR DOWNLOAD DATA"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same player against a server that has gone silent.
test_support::ScriptRun RunAgainst(const std::string& url, const TempFolder& data, const std::string& script) {
  TempFolder run;
  const std::string file = run.Write("script.txt", script);
  // Started directly, since the content address must be the silent server's. Taking the data
  // folder of the test's own game keeps the player past the tutorial.
  test_support::LoggedProcess game({std::string(TRILANE_BIN_DIR) + "/trilane", "--headless", "--script", file,
                                    "--data-dir", data.path(), "--content-url", url, "--log", run / "log"},
                                   run / "out", run / "err");
  test_support::ScriptRun result;
  // The files are read only after the process has ended, when they are complete.
  result.exitCode = game.Wait();
  result.out = ReadWhole(run / "out");
  result.log = ReadWhole(run / "log");
  return result;
}

TEST_F(HomeScripts, AStalledServerEndsTheLaunchWithTheNoticeAndTheNextTryWorks) {
  {
    // The inner block ends the silent server before the retry, which runs against the fixture's
    // normal one.
    SilentServer silent;
    const auto run = RunAgainst(silent.url(), game_.data(), R"(until HomePanel 30
tap "Cell 3/OnBtnPlay"
until ChoseTypePanel 5
tap Slash
until NotifyPanel 40
expect-text NotifyPanel "ERROR DOWNLOAD SONG"
expect-not ChoseTypePanel
expect-not LoadingPanel
expect-not TapPanel
quit
)");
    EXPECT_EQ(run.exitCode, 0) << run.out << run.log;
  }
  // A file in the song folder is not downloaded again, so a partial one left by the stall would
  // spoil the next try.
  EXPECT_FALSE(InSongFolder("RainyWindow.mp3"));
  Play("tap \"Cell 3/OnBtnPlay\"\nuntil ChoseTypePanel 5\ntap Slash\nuntil TapPanel 30\n");
}

// The content server down from the launch on (a port nothing listens on): the songs not yet
// downloaded say they need the network, the one downloaded before plays without it; with
// the server back at the next launch, no row says so.
TEST_F(HomeScripts, WithTheServerDownTheSongsNotDownloadedSayTheyNeedTheNetwork) {
  Play("tap \"Cell 2/OnBtnPlay\"\nuntil ChoseTypePanel 5\ntap Slash\nuntil TapPanel 30\n");
  game_.contentUrl = "http://127.0.0.1:" + std::to_string(test_support::ClosedPort()) + "/";
  Play(R"(until "Needs the network" 15
expect-text "Cell 3/Hint" "Needs the network"
expect-not "Cell 2/Hint"
tap "Cell 2/OnBtnPlay"
until ChoseTypePanel 5
tap Slash
until TapPanel 30
)");
  game_.contentUrl = game_.server().url();
  Play("wait 2\nexpect-not \"Needs the network\"\n");
}

// Two imported songs, as the import leaves them: their files on the device and their
// entries in the local song list file, oldest first.
TEST_F(HomeScripts, ImportedSongsListNewestFirstHideWhenTheirFileGoesAndDeleteFromTheListFile) {
  TempFolder music;
  // Three bytes are no playable song, but these checks need only a file that exists.
  const std::string a = music.Write("Song A.mp3", "ID3");
  const std::string b = music.Write("Song B.mp3", "ID3");
  {
    // A platform for the song classes within the test process, for this block only. What they
    // store goes to memory and not to the player's store, so the star and type entries are set
    // separately below.
    MemoryPreferenceStore prefs;
    Platform p;
    p.prefs = &prefs;
    ScopedPlatform installed(p);
    SongDictionary list;
    list.Add(std::make_shared<ItemGame>(a, "Song A", 0, "Open", 2, true));
    list.Add(std::make_shared<ItemGame>(b, "Song B", 0, "Open", 3, true));
    fs::create_directories(game_.data() / "Data");
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the game starts.
    std::ofstream(game_.data() / "Data/localsong.json") << ItemGameContainer::JsonEncode(list).value();
  }
  Preferences()->SetInt("Star" + b, 2);
  Preferences()->SetString("TypeSong" + b, "Open");
  // Imported songs stand between the upload entry and the catalogue: B was added last and takes
  // Cell 1, A takes Cell 2, and the catalogue starts at Cell 3.
  Play(R"(expect-text "Cell 1/Name" "Song B"
expect-text "Cell 2/Name" "Song A"
expect-text "Cell 3/Name" "Morning Lights"
)");
  // Removing A's file moves the catalogue up to Cell 2. Deleting B through its button then moves
  // it up to Cell 1.
  fs::remove(a);
  Play(R"(expect-text "Cell 1/Name" "Song B"
expect-text "Cell 2/Name" "Morning Lights"
tap "Cell 1/OnBtnRecycle"
until CofirmPanel 2
tap OnButtonOkClick
wait 0.5
expect-text "Cell 1/Name" "Morning Lights"
)");
  const std::string file = ReadWhole(game_.data() / "Data/localsong.json");
  EXPECT_EQ(file.find("Song B"), std::string::npos) << file;
  EXPECT_NE(file.find("Song A"), std::string::npos) << "a song whose file is gone stays in the list file";
  // Deleting a song removes its list entry only. The stars and the type, keyed by the full path,
  // stay.
  EXPECT_EQ(Preferences()->GetInt("Star" + b, 0), 2);
  EXPECT_EQ(Preferences()->GetString("TypeSong" + b), "Open");
}

}  // namespace
}  // namespace trilane
