/*
 * Launches a level from the mode panel against a fake server and a scratch song folder, then
 * checks which scene loaded, which files were kept and what was logged. SetUp builds the reduced
 * scene and makes Neon.mp3 the current song; a test then places files in the folder or on the
 * server, taps a mode, and runs frames, because a launch spreads over many of them. The outcome is
 * read from static state in ConstraintsProperty and ItemGame, from the log, and from the object
 * that a loaded level scene leaves in the world. A failed launch hides the panel, so tests that
 * try again must activate it first.
 */
#include "menus/ChoseTypePanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/FileDownloadManager.h"
#include "core/ConstraintsProperty.h"
#include "core/ItemGame.h"
#include "content/LoadingPanel.h"
#include "economy/TopBarController.h"
#include "engine/ui/Image.h"
#include "engine/GameObject.h"
#include "scenes/GameScenes.h"
#include "tests/support/HomeFixture.h"

namespace trilane {

namespace {

// A home scene reduced to what a launch needs: the downloader, the top bar and the panel;
// the level scenes are empty stand-ins that say which one loaded.
class Launch : public HomeFixture {
 protected:
  // Owned by the world and set while the scene is built; a level load replaces that scene, so
  // tests touch it just before or without a level.
  ChoseTypePanel* panel = nullptr;
  std::shared_ptr<ItemGame> song;

  void SetUp() override {
    for (const char* scene : {"GamePlaySlash", "GamePlayArcher"})
      world.scenes().Register(scene, [scene](World& w) { w.CreateObject(std::string("Level ") + scene); });
    world.Build([this] {
      world.CreateObject("FileDownloadManager")->AddComponent<FileDownloadManager>();
      world.CreateObject("TopBar")->AddComponent<TopBarController>();
      panel = world.CreateObject("ChoseTypePanel")->AddComponent<ChoseTypePanel>();
      BuildLoadingPanel(world);
    });
    Frames(1);
    song = OfficialSong("Neon.mp3", 4);
    // The panel takes the song to launch from this static field, so a test that needs another song
    // replaces it before tapping a mode.
    ConstraintsProperty::CurrentSong = song;
    panel->gameObject().SetActive(true);
  }

  // The last constructor argument is false here and true in the tests of local songs. Theme 4
  // given by SetUp is the number the Archer test later finds in themeNumber.
  static std::shared_ptr<ItemGame> OfficialSong(const std::string& path, int theme) {
    auto s = std::make_shared<ItemGame>(path, "Neon", 0, "Open", theme, false);
    s->SetPathDefine();
    s->SetPathJsonAndData();
    return s;
  }

  // Both charts are served, so the list of requested URLs shows which one a mode really asked for.
  // The twelve notes are what CurrentNote must hold after the launch.
  void ServeAll() {
    loader.Serve(std::string(kServer) + "Neon.mp3", "ID3 audio");
    loader.Serve(std::string(kServer) + "Neon.json", Chart(12));
    loader.Serve(std::string(kServer) + "ArcherNeon.json", Chart(12));
  }

  [[nodiscard]] bool LevelLoaded(const char* scene) const {
    return world.Find(std::string("Level ") + scene) != nullptr;
  }
};

TEST_F(Launch, ArcherOnASongNotCachedFetchesTheAudioThenTheArcherChartThenLoadsTheLevel) {
  ServeAll();
  panel->ChoseArcher();
  Seconds(3);
  // Exactly two requests: the Slash chart is on the server too, but an Archer launch must not
  // fetch it.
  ASSERT_EQ(loader.requestedUrls().size(), 2u);
  EXPECT_EQ(loader.requestedUrls()[0], std::string(kServer) + "Neon.mp3");
  EXPECT_EQ(loader.requestedUrls()[1], std::string(kServer) + "ArcherNeon.json");
  EXPECT_TRUE(HasSongFile("Neon.mp3"));
  EXPECT_TRUE(HasSongFile("ArcherNeon.json"));
  EXPECT_TRUE(LevelLoaded("GamePlayArcher"));
  EXPECT_FALSE(ConstraintsProperty::isSlashGame);
  EXPECT_EQ(ConstraintsProperty::themeNumber, 4);
  EXPECT_EQ(ConstraintsProperty::CurrentNote->size(), 12u);
  EXPECT_EQ(ItemGame::GetCurrentClick(), "Neon.mp3");
  EXPECT_TRUE(log->Contains("Song Path Neon"));
}

// The bar runs through three parts in turn: the audio's share (0.3 to 0.5), the chart's
// (0.3 to 0.4 more), then the scene load to the end.
TEST_F(Launch, TheLoadingBarFillsThroughTheAudioThenTheChartThenTheSceneLoad) {
  // The progress steps keep each download running for several frames, so the loop below can sample
  // the bar in the middle of both parts.
  FakeHttpLoader::Response audio;
  audio.body = "ID3 audio";
  audio.progressSteps = {0.25f, 0.5f, 0.75f};
  loader.Set(std::string(kServer) + "Neon.mp3", audio);
  FakeHttpLoader::Response chart;
  chart.body = Chart(12);
  chart.progressSteps = {0.5f};
  loader.Set(std::string(kServer) + "Neon.json", chart);
  panel->ChoseSlash();
  ASSERT_TRUE(LoadingPanel::instance->gameObject().activeSelf());
  float last = 0;
  // The loading panel goes away with the home scene, which ends the loop; 300 frames is the limit
  // if the level never loads. The fill is read before the frame runs, so last holds the final
  // value seen.
  for (int frame = 0; frame < 300 && LoadingPanel::instance; ++frame) {
    const float fill = LoadingPanel::instance->loadingFill->fillAmount();
    EXPECT_GE(fill, last - 1e-4f) << "frame " << frame;
    // The number of requests tells the part the bar is in: one means the audio is still coming,
    // two means the chart has been asked for. The ceilings are the largest shares, 0.5 for the
    // audio and 0.5 + 0.4 = 0.9 with the chart; 1e-4 absorbs float rounding.
    if (loader.requestedUrls().size() == 1) {
      EXPECT_LE(fill, 0.5f + 1e-4f) << "the audio's share, frame " << frame;
    }
    if (loader.requestedUrls().size() == 2) {
      EXPECT_LE(fill, 0.9f + 1e-4f) << "the chart's share, frame " << frame;
    }
    last = fill;
    Frames(1);
  }
  EXPECT_TRUE(LevelLoaded("GamePlaySlash"));
  // The smallest shares give 0.3 + 0.3 = 0.6, so a bar that skipped a part would end below this.
  EXPECT_GE(last, 0.6f);
}

TEST_F(Launch, EverythingPresentRequestsNothing) {
  // Nothing is served in this test, so a launch that ignored the stored files would also fail to
  // load the level.
  SongFile("Neon.mp3", "ID3 audio");
  SongFile("Neon.json", Chart(8));
  panel->ChoseSlash();
  Seconds(1);
  EXPECT_TRUE(loader.requestedUrls().empty());
  EXPECT_TRUE(LevelLoaded("GamePlaySlash"));
}

// Each failure ends with the notice's log line, the panel hidden, no level, and the next
// try works.
struct Failure {
  const char* name;
  const char* audio;  // what the server sends as the song; none: 404
  const char* logLine;
  // True where the audio had landed before the chart failed: it stays on the device.
  bool audioKept;
};
class Failures : public Launch, public ::testing::WithParamInterface<Failure> {};

TEST_P(Failures, EndWithTheNoticeAndLeaveTheNextTryFree) {
  const Failure f = GetParam();
  // No chart is served for the first try in any case, so a good audio file leads to the chart's
  // 404.
  if (f.audio) loader.Serve(std::string(kServer) + "Neon.mp3", f.audio);
  panel->ChoseSlash();
  Seconds(20);
  EXPECT_TRUE(log->Contains(f.logLine));
  EXPECT_FALSE(panel->gameObject().activeSelf());
  EXPECT_FALSE(LoadingPanel::instance->gameObject().activeSelf());
  EXPECT_FALSE(LevelLoaded("GamePlaySlash"));
  EXPECT_EQ(HasSongFile("Neon.mp3"), f.audioKept);

  // The second try also proves that the failure released the launch: a launch still held would
  // ignore this tap, as TheFirstModeTapHoldsTheLaunch shows.
  ServeAll();
  panel->gameObject().SetActive(true);
  panel->ChoseSlash();
  Seconds(3);
  EXPECT_TRUE(LevelLoaded("GamePlaySlash"));
}

INSTANTIATE_TEST_SUITE_P(Downloads, Failures,
                         ::testing::Values(Failure{"Audio404", nullptr, "ERROR DOWNLOAD SONG", false},
                                           Failure{"AudioNotASong", "<html>502 Bad Gateway</html>",
                                                   "ERROR DOWNLOAD SONG", false},
                                           Failure{"Chart404", "ID3 audio", "ERROR DOWNLOAD DATA", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A stored song or chart that does not read (an error page kept by an older version, a
// damaged disk) is removed and the player told, so the next try fetches it again.
struct Unreadable {
  const char* name;
  const char* audio;
  const char* chart;  // none: a chart that reads
  // The one file that must be gone after the failed try.
  const char* removed;
  const char* notice;
};
class UnreadableFiles : public Launch, public ::testing::WithParamInterface<Unreadable> {};

TEST_P(UnreadableFiles, AreDroppedSoTheNextTryFetchesThem) {
  const Unreadable u = GetParam();
  // Both files are on the device, so the launch reaches the reading step without a download, and
  // the damaged one alone decides the outcome.
  SongFile("Neon.mp3", u.audio);
  SongFile("Neon.json", u.chart ? u.chart : Chart(8));
  panel->ChoseSlash();
  Seconds(1);
  EXPECT_TRUE(log->Contains(u.notice));
  EXPECT_FALSE(HasSongFile(u.removed));
  EXPECT_FALSE(LevelLoaded("GamePlaySlash"));
  EXPECT_TRUE(loader.requestedUrls().empty()) << "nothing is fetched until the player tries again";
  ServeAll();
  panel->gameObject().SetActive(true);
  panel->ChoseSlash();
  Seconds(3);
  EXPECT_TRUE(LevelLoaded("GamePlaySlash"));
}

// A damaged chart gives the same log line as a chart that failed to download, while a damaged song
// has a notice of its own.
INSTANTIATE_TEST_SUITE_P(Cached, UnreadableFiles,
                         ::testing::Values(Unreadable{"Chart", "ID3 audio", "<html>502 Bad Gateway</html>", "Neon.json",
                                                      "ERROR DOWNLOAD DATA"},
                                           Unreadable{"Song", "<html>502 Bad Gateway</html>", nullptr, "Neon.mp3",
                                                      ChoseTypePanel::kNotifySongDamaged}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Launch, AChartWithFewerThanSixNotesIsNoLevel) {
  SongFile("Neon.mp3", "ID3 audio");
  // This chart reads well and is one note short of the six a level needs, so it is refused for its
  // length rather than as damaged.
  SongFile("Neon.json", Chart(5));
  panel->ChoseSlash();
  Seconds(1);
  EXPECT_TRUE(log->Contains(ChoseTypePanel::kNotifyTooFewNotes));
  EXPECT_FALSE(LevelLoaded("GamePlaySlash"));
  EXPECT_FALSE(panel->gameObject().activeSelf());
}

TEST_F(Launch, ALocalSongWhoseFileIsGoneIsNotLaunched) {
  // The path is never written to the folder. The ten notes set below are enough for a level, which
  // leaves the missing file as the reason for the refusal.
  auto local = std::make_shared<ItemGame>(folder / "music/gone.mp3", "Gone", 0, "Open", 0, true);
  ConstraintsProperty::CurrentSong = local;
  ConstraintsProperty::CurrentNote = std::make_shared<std::vector<NoteData>>(10);
  panel->ChoseSlash();
  Seconds(1);
  EXPECT_TRUE(log->Contains(ChoseTypePanel::kNotifySongMissing));
  EXPECT_FALSE(LevelLoaded("GamePlaySlash"));
}

TEST_F(Launch, ALocalSongPlaysOnASceneryFromOneToThree) {
  const std::string file = folder.Write("music/mine.mp3", "ID3");
  // The theme is 0, which is no scenery, so the launch has to choose one itself. The test checks
  // the range rather than a value because any of the three will do.
  ConstraintsProperty::CurrentSong = std::make_shared<ItemGame>(file, "Mine", 0, "Open", 0, true);
  // A local song's notes are already in CurrentNote before the launch, so neither audio nor chart
  // is requested.
  ConstraintsProperty::CurrentNote = std::make_shared<std::vector<NoteData>>(10);
  panel->ChoseArcher();
  Seconds(1);
  EXPECT_TRUE(loader.requestedUrls().empty());
  EXPECT_TRUE(LevelLoaded("GamePlayArcher"));
  EXPECT_GE(ConstraintsProperty::themeNumber, 1);
  EXPECT_LE(ConstraintsProperty::themeNumber, 3);
}

TEST_F(Launch, OfficialThemesOutsideTheGamesPlayAsTheFirst) {
  // Themes 1 to 6 are kept as they are; 0, 7 and -3 lie outside and become 1.
  for (const auto& [theme, plays] : std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {6, 6}, {7, 1}, {-3, 1}})
    EXPECT_EQ(panel->ThemeFor(*OfficialSong("x.mp3", theme)), plays) << theme;
}

// A second tap while the first launch downloads would start a second download that
// cancels the first.
TEST_F(Launch, TheFirstModeTapHoldsTheLaunch) {
  ServeAll();
  panel->ChoseSlash();
  // Two frames leave the Slash launch unfinished when the second tap comes. If that tap counted,
  // the Archer chart would appear as a further request or the other level would load.
  Frames(2);
  panel->ChoseArcher();
  Seconds(3);
  EXPECT_TRUE(LevelLoaded("GamePlaySlash"));
  EXPECT_FALSE(LevelLoaded("GamePlayArcher"));
  EXPECT_EQ(loader.requestedUrls().size(), 2u);
}

TEST_F(Launch, CloseShowsTheTopBarAgain) {
  // The bar is active after SetUp, so it is hidden first; otherwise the check below would pass
  // even if Close did nothing.
  TopBarController::instance->gameObject().SetActive(false);
  panel->Close();
  EXPECT_TRUE(TopBarController::instance->gameObject().activeSelf());
  EXPECT_FALSE(panel->gameObject().activeSelf());
}

}  // namespace

}  // namespace trilane
