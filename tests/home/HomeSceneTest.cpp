/*
 * Runs the whole home screen over a fake server, fake ads and a scratch folder, and checks the
 * song list, previews, unlocking, local songs and the panels around it. A test first sets the
 * preferences, files and server answers, since OpenHome reads them and starts the first preview at
 * once. It then taps rows or scrolls, runs frames, and reads the result from the rows, the
 * preferences, the request list and static state such as ConstraintsProperty. Row 0 is the upload
 * entry, local songs come next and the catalogue follows, so the first catalogue song is in row 1
 * only when there are no local ones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "backends/nrbf/NrbfSerializer.h"
#include "content/CoreData.h"
#include "content/FileDownloadManager.h"
#include "content/GlobalData.h"
#include "content/PlayerData.h"
#include "content/ItemGameContainer.h"
#include "core/ConstraintsProperty.h"
#include "core/ItemGame.h"
#include "engine/GameObject.h"
#include "engine/Visual.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "economy/CurrencyNewEff.h"
#include "economy/ShopCurrencyPanel.h"
#include "economy/TopBarController.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Camera.h"
#include "render/CameraView.h"
#include "render/Renderer.h"
#include "menus/ChoseTypePanel.h"
#include "menus/CofirmPanel.h"
#include "menus/SpinAnimation.h"
#include "platform/PreferenceStore.h"
#include "tests/support/HomeSceneFixture.h"
#include "tests/support/LayoutCheck.h"

namespace trilane {

namespace {

// Numbering starts at 1 so that, without local songs, SongN.mp3 stands in row N below the upload
// entry.
std::vector<HomeSceneFixture::Official> Songs(int count) {
  std::vector<HomeSceneFixture::Official> songs;
  for (int i = 1; i <= count; ++i) songs.push_back({"Song" + std::to_string(i) + ".mp3"});
  return songs;
}

// An answer that takes a few polls to arrive, moving through these progress steps.
FakeHttpLoader::Response Slow(const std::string& body, std::vector<float> steps) {
  FakeHttpLoader::Response response;
  response.body = body;
  response.progressSteps = std::move(steps);
  return response;
}

class HomeScreen : public HomeSceneFixture {
 protected:
  // Rows in view that mark their song as the selected one: the disc spins and the row glows.
  [[nodiscard]] int Spinning() const {
    int spinning = 0;
    for (SongItemControl* cell : home().VisibleSongCells()) {
      // The glow counts for a row only when it is visible and its parent is that very row. The
      // check inside the loop then requires glow and spin to agree, so every caller of Spinning
      // also tests that they never part.
      const bool glows = cell->objSelected->activeInHierarchy() && cell->objSelected->parent() == &cell->gameObject();
      EXPECT_EQ(glows, cell->animRotation->isPlaying()) << cell->gameObject().name;
      if (cell->animRotation->isPlaying()) ++spinning;
    }
    return spinning;
  }
};

TEST_F(HomeScreen, AFreshInstallListsTheUploadEntryThenTheCatalogueAndPreviewsTheFirstSong) {
  loader.Serve(std::string(kServer) + "Song1.mp3", "ID3 one");
  OpenHome(Songs(4));
  // Four catalogue songs and the upload entry.
  EXPECT_EQ(home().scrollerData->numberOfCells(), 5);
  ASSERT_NE(Row(0), nullptr);
  EXPECT_EQ(Row(0)->songItem()->path, "Play my song");
  EXPECT_EQ(Row(1)->songItem()->path, "Song1.mp3");
  EXPECT_EQ(ItemGame::GetCurrentClick(), "Song1.mp3");
  EXPECT_TRUE(log->Contains("HERE Song1.mp3"));
  EXPECT_EQ(Requests(std::string(kServer) + "Song1.mp3"), 1);
  EXPECT_TRUE(Row(1)->animRotation->isPlaying());
  EXPECT_EQ(Spinning(), 1);
}

// An unreadable catalogue and no local songs leave the upload entry alone.
TEST_F(HomeScreen, FewerThanTwoRowsSelectNothingAndPreviewNothing) {
  // The text is not a song list, so the catalogue adds no rows and there is no first song to
  // select, hence no request either.
  OpenHome("<html>not a song list</html>");
  EXPECT_EQ(home().scrollerData->numberOfCells(), 1);
  EXPECT_EQ(ItemGame::GetCurrentClick(), std::nullopt);
  EXPECT_FALSE(log->ContainsSubstring("HERE "));
  EXPECT_EQ(Spinning(), 0);
  EXPECT_TRUE(loader.requestedUrls().empty());
}

TEST_F(HomeScreen, ARememberedSongThatIsGoneStartsNoPreviewAndLogsNothing) {
  // Set before OpenHome, which reads it. The remembered path matches no row, and the screen
  // neither falls back to the first song nor overwrites the stored choice.
  prefs.SetString("SongCurrentClick", "/music/deleted.mp3");
  OpenHome(Songs(3));
  EXPECT_FALSE(log->ContainsSubstring("HERE "));
  EXPECT_EQ(ItemGame::GetCurrentClick(), "/music/deleted.mp3");
  EXPECT_EQ(Spinning(), 0);
}

TEST_F(HomeScreen, RecycledRowsTakeTheNameOfTheIndexTheyShow) {
  OpenHome(Songs(60));
  const std::vector<std::string> top = RowNames();
  ASSERT_GE(top.size(), 5u);
  EXPECT_EQ(top.front(), "Cell 0");
  ScrollTo(0.5f);
  const std::vector<std::string> middle = RowNames();
  ASSERT_FALSE(middle.empty());
  // Two rows more than at the top are allowed, since a scrolled list can show a partial row at
  // both ends.
  EXPECT_LE(middle.size(), top.size() + 2);  // a screenful of rows, reused, not sixty
  for (SongItemControl* cell : home().VisibleSongCells()) {
    // Drops the five characters of "Cell " and reads the index, so "Cell 31" gives 31. The
    // catalogue's list includes the upload entry, which is why the same index finds the song
    // without an offset. Halfway through some sixty rows the index is well past 20.
    const int index = std::stoi(cell->gameObject().name.substr(5));
    EXPECT_GT(index, 20);
    EXPECT_EQ(cell->songItem()->path, catalogue->songs[static_cast<size_t>(index)]->path);
  }
}

// Row 0 is the upload entry, so a local song added or removed shifts the list by one row.
TEST_F(HomeScreen, AReloadWhileScrolledHalfwayStaysHalfwayAlsoWhenRowsComeOrGo) {
  const std::string a = folder.Write("music/a.mp3", "ID3");
  OpenHome(Songs(60));
  ScrollTo(0.5f);
  home().ReloadScrollData();
  Frames(2);
  EXPECT_NEAR(home().scrollerData->NormalizedScrollPosition(), 0.5f, 0.001f);

  // The file was there from the start but not listed, so the row appears with this reload: upload
  // entry, one local song and sixty catalogue songs make 62. Deleting it brings back 61.
  WriteLocalList({a});
  home().ReloadScrollData();
  Frames(2);
  EXPECT_EQ(home().scrollerData->numberOfCells(), 62);
  EXPECT_NEAR(home().scrollerData->NormalizedScrollPosition(), 0.5f, 0.001f);

  home().DeleteLocalSong(a);
  Frames(2);
  EXPECT_EQ(home().scrollerData->numberOfCells(), 61);
  EXPECT_NEAR(home().scrollerData->NormalizedScrollPosition(), 0.5f, 0.001f);
}

TEST_F(HomeScreen, SelectingASongMovesTheSpinEvenWhenTheListIsScrolled) {
  OpenHome(Songs(30));
  ScrollTo(0.4f);
  std::vector<SongItemControl*> cells = home().VisibleSongCells();
  ASSERT_GE(cells.size(), 3u);
  // The row is picked from those in view, not by a fixed index, because the list is scrolled.
  // Exactly one spinning row afterwards means that the old selection lost its mark.
  cells[2]->OnBtnPlayMusicBackGround();
  EXPECT_EQ(ItemGame::GetCurrentClick(), cells[2]->songItem()->path);
  EXPECT_EQ(Spinning(), 1);
  EXPECT_TRUE(cells[2]->animRotation->isPlaying());
}

// The first song's download is still running when the player picks a song already on the
// device: the first lands, is kept, and stays silent.
TEST_F(HomeScreen, APreviewThatArrivesLateForAnotherSelectedSongIsKeptButNotPlayed) {
  // The steps keep this download, started by OpenHome, running until the tap on row 2 below.
  loader.Set(std::string(kServer) + "Song1.mp3", Slow("ID3 one", {0.2f, 0.5f, 0.8f}));
  SongFile("Song2.mp3", "ID3 two");
  OpenHome(Songs(3));
  Row(2)->OnBtnPlayMusicBackGround();
  Seconds(2);
  EXPECT_EQ(ItemGame::GetCurrentClick(), "Song2.mp3");
  EXPECT_TRUE(HasSongFile("Song1.mp3"));
  // A path with "Song/" is the stored file being loaded to play, while the server's address counts
  // a download. The two are told apart this way throughout these tests.
  EXPECT_EQ(Requests("Song/Song1.mp3"), 0);  // never loaded to play
  EXPECT_EQ(Requests("Song/Song2.mp3"), 1);
}

// A stored song that is no song (an error page an older version kept) is removed and
// fetched again, then played.
TEST_F(HomeScreen, AStoredPreviewThatIsNoSongIsFetchedAgainAndPlayed) {
  SongFile("Song1.mp3", "<html>502 Bad Gateway</html>");
  loader.Serve(std::string(kServer) + "Song1.mp3", "ID3 one");
  OpenHome(Songs(3));
  Seconds(2);
  EXPECT_EQ(test_support::ReadWhole(folder / "Song/Song1.mp3"), "ID3 one");
  // The single load of the stored file that plays is the one after the new download; the damaged
  // one is never handed to the loader.
  EXPECT_EQ(Requests("Song/Song1.mp3"), 1);
  EXPECT_TRUE(log->ContainsSubstring("does not play"));
  EXPECT_EQ(log->Count(HomePanel::kNotifySongDamaged), 1);
}

// Leaving the home screen takes its preview download with it: nothing more is fetched,
// stored or played.
TEST_F(HomeScreen, LeavingTheHomeSceneStopsThePreviewDownload) {
  loader.Set(std::string(kServer) + "Song1.mp3", Slow("ID3 one", {0.2f, 0.5f}));
  world.scenes().Register("Elsewhere", [](World& w) { w.CreateObject("Elsewhere"); });
  OpenHome(Songs(3));
  // Confirms that the download is under way; without it the checks after the scene change would
  // prove nothing.
  EXPECT_EQ(loader.ActiveCount(), 1u);
  world.scenes().LoadScene("Elsewhere");
  Seconds(2);
  EXPECT_EQ(loader.ActiveCount(), 0u);
  EXPECT_FALSE(HasSongFile("Song1.mp3"));
  EXPECT_EQ(Requests("Song/Song1.mp3"), 0);
  // The download manager is still reachable after the home scene has gone, and its progress must
  // be back at -1 rather than stuck at the last step.
  EXPECT_EQ(FileDownloadManager::instance->progressDownload, -1);
}

TEST_F(HomeScreen, ThePercentageShowsForTheSelectedSongWhileItDownloadsThenGoes) {
  // Repeating 0.42 holds the progress still, so the test does not depend on the exact frame at
  // which the text is read. The row shows it as "42", a whole number without a sign.
  loader.Set(std::string(kServer) + "Song1.mp3", Slow("ID3", {0.1f, 0.42f, 0.42f, 0.42f}));
  OpenHome(Songs(3));
  Frames(2);
  GameObject& percentage = Row(1)->textProgress->gameObject();
  EXPECT_TRUE(percentage.activeSelf());
  EXPECT_EQ(Row(1)->textProgress->text, "42");
  Seconds(2);
  EXPECT_FALSE(percentage.activeSelf());
}

// Nothing plays when the preview cannot be downloaded: the disc stops turning and shows
// the play sign, and a tap on it tries again.
TEST_F(HomeScreen, ADiscWhosePreviewFailedToDownloadStopsLookingAsIfItPlayed) {
  // The error arrives after the steps have run out, which leaves time to see the disc turning
  // first.
  FakeHttpLoader::Response refused = Slow("", {0.1f, 0.2f, 0.3f, 0.3f, 0.3f, 0.3f});
  refused.error = "Couldn't connect to server";
  loader.Set(std::string(kServer) + "Song1.mp3", refused);
  OpenHome(Songs(3));
  SongItemControl& row = *Row(1);
  ASSERT_TRUE(row.animRotation->isPlaying()) << "the download is under way";
  Seconds(1);
  EXPECT_FALSE(row.animRotation->isPlaying());
  EXPECT_EQ(row.imgIconPlay->sprite, row.sprtPlay);
  EXPECT_FALSE(row.textProgress->gameObject().activeSelf());
  EXPECT_EQ(Spinning(), 0);
  EXPECT_EQ(ItemGame::GetCurrentClick(), "Song1.mp3") << "it stays the selected song";

  loader.Serve(std::string(kServer) + "Song1.mp3", "ID3 one");
  // The row is already the selected song, so this also checks that a tap on the selected song
  // whose preview failed starts a new download instead of being ignored.
  row.OnBtnPlayMusicBackGround();
  Seconds(1);
  EXPECT_TRUE(HasSongFile("Song1.mp3"));
  EXPECT_TRUE(row.animRotation->isPlaying());
  EXPECT_EQ(Requests("Song/Song1.mp3"), 1) << "and then it plays";
}

// The video's answer may come many frames later, when the row shows another song.
TEST_F(HomeScreen, AVideoUnlocksTheSongTappedNotTheOneTheReusedRowShowsLater) {
  std::vector<Official> songs = Songs(40);
  // Every song is locked behind a video, so whichever song the reused row shows later would
  // visibly change if the wrong one were unlocked.
  for (Official& song : songs) song.type = "Video";
  ads.rewardedAvailable = true;
  OpenHome(songs);
  // The pointer stays valid through the scroll because rows are reused rather than destroyed; the
  // song behind it changes.
  SongItemControl* row = Row(1);
  row->OnBtnVideo();
  ScrollTo(1);
  // Stops the test if the row was not reused, since the case would then not be exercised.
  ASSERT_NE(row->songItem()->path, "Song1.mp3");
  const std::string rowNow = row->songItem()->path;
  FinishVideo();
  EXPECT_EQ(prefs.GetString("TypeSongSong1.mp3"), "Open");
  EXPECT_EQ(prefs.GetString("TypeSong" + rowNow), "Video");
  EXPECT_EQ(ConstraintsProperty::CurrentSong->path, "Song1.mp3");
  EXPECT_TRUE(ChoseTypePanel::instance->gameObject().activeSelf());
}

// Unlocked in place, a row looks as an open song's row does at once: the open background,
// its stars, and no "Watch a video" / "Unlock by coin" line left under the song's name.
TEST_F(HomeScreen, ARowUnlockedByVideoOrCoinsLooksLikeAnOpenRow) {
  std::vector<Official> songs = Songs(3);
  // Entry 0 appears in row 1 and entry 1 in row 2. The price of 100 is within the 250 coins the
  // wallet starts with.
  songs[0].type = "Video";
  songs[1] = {"Gold.mp3", "Currency", 100};
  ads.rewardedAvailable = true;
  OpenHome(songs);
  // The video unlocks its song when it ends, so FinishVideo must follow; the purchase of row 2
  // needs no such wait.
  Row(1)->OnBtnVideo();
  FinishVideo();
  Row(2)->OnBtnCurrency();
  Frames(1);
  for (int index : {1, 2}) {
    const SongItemControl& row = *Row(index);
    EXPECT_TRUE(row.objOpen->activeSelf()) << "row " << index;
    EXPECT_FALSE(row.objVideo->activeSelf() || row.objCurrency->activeSelf()) << "row " << index;
    EXPECT_FALSE(row.txtSuggestSong->gameObject().activeSelf()) << "row " << index << " still reads "
                                                                 << row.txtSuggestSong->text;
    EXPECT_TRUE(row.objStarContainer->activeSelf()) << "row " << index;
    EXPECT_EQ(row.imgBgSong->sprite, GlobalData::instance->sprtBgSongOpen) << "row " << index;
  }
}

TEST_F(HomeScreen, NoVideoLeavesTheSongLockedWithTheNotice) {
  std::vector<Official> songs = Songs(3);
  songs[0].type = "Video";
  OpenHome(songs);
  // No rewarded video was made available, so the tap can lead to nothing but the notice.
  Row(1)->OnBtnVideo();
  Frames(2);
  // A locked song may have no stored type at all, so a missing key counts as still locked.
  EXPECT_EQ(prefs.GetString("TypeSongSong1.mp3").value_or("Video"), "Video");
  EXPECT_FALSE(ChoseTypePanel::instance->gameObject().activeSelf());
  EXPECT_TRUE(world.Find("NotifyPanel") != nullptr);
}

// How the content server answered the preview's download at the home screen's start.
struct PreviewAnswer {
  const char* name;
  std::optional<int> status;  // none: no answer at all (no network, the server down)
  bool marked;                // the songs with nothing to play say they need the network
};

class NetworkMarks : public HomeScreen, public ::testing::WithParamInterface<PreviewAnswer> {
 protected:
  // Looks a row up by path, because the imported song shifts the catalogue's rows down by one. An
  // unknown path is recorded as a failure without stopping the test, and row 0 is returned so that
  // the reference stays valid.
  [[nodiscard]] SongItemControl& RowOf(const std::string& path) const {
    for (SongItemControl* row : home().VisibleSongCells())
      if (row->songItem() && row->songItem()->path == path) return *row;
    ADD_FAILURE() << "no row shows " << path;
    return *Row(0);
  }
  [[nodiscard]] bool Marked(const std::string& path) const {
    const SongItemControl& row = RowOf(path);
    // The same text also carries other hints, such as the one about watching a video, so being
    // visible is not enough: the words must match.
    const bool hint = row.txtSuggestSong->gameObject().activeSelf() && row.txtSuggestSong->text == SongItemControl::kNeedsNetwork;
    if (hint) {
      EXPECT_FALSE(row.objStarContainer->activeSelf()) << path << ": the mark stands in place of the stars";
    }
    return hint;
  }
};

// Only a server that gave no answer marks the songs: an error status is an answer. A song
// with its audio and a chart of either mode, and an imported song, play without the
// network and look as ever; a locked song keeps its unlock button under the mark.
TEST_P(NetworkMarks, TheSongsWithNothingToPlaySayTheyNeedTheNetworkWhileTheServerIsOutOfReach) {
  const PreviewAnswer& answer = GetParam();
  if (answer.status)
    loader.ServeError(std::string(kServer) + "Song1.mp3", "HTTP error", *answer.status);
  else
    loader.ServeError(std::string(kServer) + "Song1.mp3", "Couldn't connect to server");
  // Song2 has its audio and the Archer chart alone, which is enough to play in one mode, so it
  // must stay unmarked even without a server.
  SongFile("Song2.mp3", "ID3 two");
  SongFile("ArcherSong2.json", Chart(20));
  SongFile("Song3.mp3", "ID3 three");  // heard as a preview, never played: no chart
  const std::string mine = folder.Write("music/mine.mp3", "ID3");
  WriteLocalList({mine});
  // Without this choice the preview would go to the first song in the list, here the imported one,
  // and the server would never be asked.
  prefs.SetString("SongCurrentClick", "Song1.mp3");
  std::vector<Official> songs = Songs(4);
  songs[3].type = "Video";
  OpenHome(songs);
  Seconds(1);
  // Guards the cases that expect no mark: they count only if the server was really asked and
  // answered with an error.
  ASSERT_EQ(Requests("Song1.mp3"), 1) << "the preview was asked for";
  EXPECT_EQ(Marked("Song1.mp3"), answer.marked);
  EXPECT_FALSE(Marked("Song2.mp3"));
  EXPECT_EQ(Marked("Song3.mp3"), answer.marked);
  EXPECT_EQ(Marked("Song4.mp3"), answer.marked);
  EXPECT_TRUE(RowOf("Song4.mp3").objVideo->activeSelf());
  EXPECT_FALSE(Marked(mine));
}

INSTANTIATE_TEST_SUITE_P(Answers, NetworkMarks,
                         ::testing::Values(PreviewAnswer{"NoAnswer", std::nullopt, true},
                                           PreviewAnswer{"NotFound", 404, false},
                                           PreviewAnswer{"Unavailable", 503, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first answer from the server again clears the marks on every row in view.
TEST_F(HomeScreen, TheNetworkMarksGoOnceTheServerAnswersAgain) {
  loader.ServeError(std::string(kServer) + "Song1.mp3", "Couldn't connect to server");
  OpenHome(Songs(3));
  Seconds(1);
  // The marks must be there first, or their absence at the end would mean nothing.
  ASSERT_EQ(Row(2)->txtSuggestSong->text, SongItemControl::kNeedsNetwork);
  ASSERT_TRUE(Row(2)->txtSuggestSong->gameObject().activeSelf());
  loader.Serve(std::string(kServer) + "Song1.mp3", "ID3 one");
  Row(1)->OnBtnPlayMusicBackGround();
  Seconds(1);
  ASSERT_TRUE(HasSongFile("Song1.mp3"));
  // Only Song1 has a file by now. The other two still have nothing to play, yet lose the mark as
  // well, because it depends on the server being reachable.
  for (int index : {1, 2, 3}) {
    EXPECT_FALSE(Row(index)->txtSuggestSong->gameObject().activeSelf()) << "row " << index;
    EXPECT_TRUE(Row(index)->objStarContainer->activeSelf()) << "row " << index;
  }
}

// Prices on either side of the starting wallet of 250: 250 is bought and leaves 0, while 251 is
// refused and leaves all 250.
struct Purchase {
  int price;
  bool bought;
};
class Purchases : public HomeScreen, public ::testing::WithParamInterface<Purchase> {};

TEST_P(Purchases, TakeThePriceOnlyWhenTheWalletHoldsIt) {
  std::vector<Official> songs = Songs(3);
  songs[1] = {"Gold.mp3", "Currency", GetParam().price};
  OpenHome(songs);
  // Gold.mp3 is entry 1 of the catalogue and so stands in row 2.
  Row(2)->OnBtnCurrency();
  Frames(1);
  if (GetParam().bought) {
    EXPECT_EQ(ConstraintsProperty::GetCurrency(), 250 - GetParam().price);
    EXPECT_EQ(prefs.GetString("TypeSongGold.mp3"), "Open");
    EXPECT_TRUE(Row(2)->objOpen->activeSelf());
    EXPECT_TRUE(ChoseTypePanel::instance->gameObject().activeSelf());
  } else {
    EXPECT_EQ(ConstraintsProperty::GetCurrency(), 250);
    // The key may be missing when nothing was bought, and that also counts as locked.
    EXPECT_EQ(prefs.GetString("TypeSongGold.mp3").value_or("Currency"), "Currency");
    EXPECT_FALSE(ChoseTypePanel::instance->gameObject().activeSelf());
  }
}

INSTANTIATE_TEST_SUITE_P(Prices, Purchases, ::testing::Values(Purchase{250, true}, Purchase{251, false}));

// A store whose batches cannot reach the disk (it is full): each fails, as the store
// promises, with nothing of it kept.
class RefusingBatches final : public PreferenceStore {
 public:
  // Keeps a reference, not a copy, so the wrapped store must outlive this one. Reads and single
  // writes pass straight through; just a batch fails.
  explicit RefusingBatches(PreferenceStore& store) : store_(store) {}
  [[nodiscard]] bool HasKey(std::string_view key) const override { return store_.HasKey(key); }
  [[nodiscard]] int GetInt(std::string_view key, int defaultValue) const override {
    return store_.GetInt(key, defaultValue);
  }
  [[nodiscard]] std::optional<std::string> GetString(std::string_view key) const override {
    return store_.GetString(key);
  }
  Status SetInt(std::string_view key, int value) override { return store_.SetInt(key, value); }
  Status SetString(std::string_view key, std::string_view value) override { return store_.SetString(key, value); }
  Status DeleteKey(std::string_view key) override { return store_.DeleteKey(key); }
  Status DeleteAll() override { return store_.DeleteAll(); }
  // Runs the writes inside the real store's batch and then throws, so that store undoes them. The
  // caller gets a failed status instead of an exception, after its own writes have already run
  // once, as with a disk that fills up at the end.
  Status Batch(const std::function<void()>& writes) override {
    // A type local to this function, so the catch below takes the planned failure alone and lets
    // an exception from the writes themselves pass.
    struct Full {};
    try {
      (void)store_.Batch([&] {
        writes();
        throw Full{};
      });
    } catch (const Full&) {
    }
    return Status::Failure("database or disk is full");
  }

 private:
  PreferenceStore& store_;
};

TEST_F(HomeScreen, APurchaseTheStoreCannotKeepLeavesTheCoinsAndTheSongLocked) {
  std::vector<Official> songs = Songs(3);
  songs[1] = {"Gold.mp3", "Currency", 100};
  OpenHome(songs);
  // Installed after OpenHome, so the screen starts on a working store and the purchase is the
  // first thing to meet the failing one. The checks read prefs, the store underneath, to see what
  // was really kept.
  RefusingBatches full(prefs);
  Platform platform = GetPlatform();
  platform.prefs = &full;
  // Declared after the store and the platform it relies on, so it is destroyed before them.
  const ScopedPlatform installed(platform);
  Row(2)->OnBtnCurrency();
  Frames(1);
  EXPECT_EQ(ConstraintsProperty::GetCurrency(), 250);
  EXPECT_EQ(TopBarController::instance->txtCurrency->text, "250") << "the balance shown is the one kept";
  EXPECT_EQ(prefs.GetString("TypeSongGold.mp3").value_or("Currency"), "Currency");
  // The song in memory must agree with the store: were it changed to open before the batch failed,
  // the row would offer PLAY for a song nobody paid for.
  EXPECT_EQ(Row(2)->songItem()->type, "Currency") << "a song the store kept locked plays as locked";
  EXPECT_TRUE(Row(2)->objCurrency->activeSelf());
  EXPECT_FALSE(ChoseTypePanel::instance->gameObject().activeSelf());
}

// The chart of an imported song is taken from the save record (or written) by a routine
// of the home panel: scrolling the row away, which hides it, does not stop it.
TEST_F(HomeScreen, PlayingALocalSongOpensTheModeChoiceOnceItsChartIsReadyEvenWhenItsRowScrolledAway) {
  NrbfSerializer serializer;
  GetPlatform().serializer = &serializer;
  const std::string a = folder.Write("music/a.mp3", "ID3");
  // The save record maps the song's path to its notes. The ten notes are enough for a level and
  // are recognised by their number in CurrentNote below.
  folder.Write("UserData.data", serializer.Serialize(SongsNotes{{a, std::vector<NoteData>(10)}}).value());
  WriteLocalList({a});
  // The save record is read through this object, so it is created after the file is written and
  // before the home screen opens.
  world.Build([this] { world.CreateObject("CoreData")->AddComponent<CoreData>(); });
  OpenHome(Songs(40));
  ASSERT_EQ(Row(1)->songItem()->path, a);
  Row(1)->OnBtnPlay();
  // Scrolls to the end right after the tap, so row 1 is out of view while its chart is still being
  // fetched.
  ScrollTo(1);
  Frames(5);
  ASSERT_NE(ConstraintsProperty::CurrentSong, nullptr);
  EXPECT_EQ(ConstraintsProperty::CurrentSong->path, a);
  EXPECT_EQ(ConstraintsProperty::CurrentNote->size(), 10u);
  EXPECT_TRUE(ChoseTypePanel::instance->gameObject().activeSelf());
  EXPECT_FALSE(TopBarController::instance->gameObject().activeSelf());
}

TEST_F(HomeScreen, PlayTapsWaitWhileAChartIsBeingWritten) {
  OpenHome(Songs(3));
  // Stands in for a chart in the making: both PLAY and the upload row must ignore taps while it is
  // set.
  ConstraintsProperty::isMakeNoteAndSaving = true;
  Row(2)->OnBtnPlay();
  Row(0)->OnBtnUpLoad();
  // This is static state and would outlive the test, blocking PLAY in later ones.
  ConstraintsProperty::isMakeNoteAndSaving = false;
  EXPECT_EQ(ItemGame::GetCurrentClick(), "Song1.mp3");
  EXPECT_FALSE(ChoseTypePanel::instance->gameObject().activeSelf());
}

TEST_F(HomeScreen, DeletingALocalSongRewritesTheListFileAndKeepsItsProgress) {
  const std::string a = folder.Write("music/a.mp3", "ID3");
  const std::string b = folder.Write("music/b.mp3", "ID3");
  WriteLocalList({a, b});
  // Stars and type are stored under the song's path, apart from the list file, which is why they
  // can survive the deletion.
  prefs.SetInt("Star" + b, 2);
  prefs.SetString("TypeSong" + b, "Open");
  OpenHome(Songs(2));
  // The list was written as a, b but shows b first: local songs appear in reverse order of the
  // file.
  ASSERT_EQ(Row(1)->songItem()->path, b);
  Row(1)->OnBtnRecycle();
  Frames(1);
  ASSERT_NE(world.Find("CofirmPanel"), nullptr);
  EXPECT_EQ(CofirmPanel::instance()->textContent->text, "Do you want delete?\nb");
  // The deletion waits for this button of the question; the tap on the row's own button just opens
  // it.
  world.Find("OnButtonOkClick")->GetComponent<Button>()->onClick.Invoke();
  Frames(3);
  const auto list = ItemGameContainer::JsonDecode(test_support::ReadWhole(folder / "Data/localsong.json"));
  ASSERT_EQ(list.songs.size(), 1u);
  EXPECT_EQ(list.songs[0]->path, a);
  EXPECT_EQ(prefs.GetInt("Star" + b, 0), 2);
  EXPECT_EQ(prefs.GetString("TypeSong" + b), "Open");
  EXPECT_EQ(Row(1)->songItem()->path, a);
}

TEST_F(HomeScreen, ASongsCellShowsTheBetterOfItsEasyAndNormalStars) {
  const std::string a = folder.Write("music/a.mp3", "ID3");
  const std::string b = folder.Write("music/b.mp3", "ID3");
  WriteLocalList({a, b});
  // Song a has 1 normal and 3 easy stars and shows 3; song b has 2 and 1 and shows 2. The better
  // mode differs between them, so a row that read one mode alone would fail for one of the songs.
  prefs.SetInt("Star" + a, 1);
  prefs.SetInt("StarEasy" + a, 3);
  prefs.SetInt("Star" + b, 2);
  prefs.SetInt("StarEasy" + b, 1);
  OpenHome(Songs(2));
  const auto starsShown = [](SongItemControl* row) {
    return std::count_if(row->objStarActives.begin(), row->objStarActives.end(),
                         [](GameObject* star) { return star->activeSelf(); });
  };
  // Reverse order again: a, first in the file, is in row 2 and b in row 1.
  ASSERT_EQ(Row(2)->songItem()->path, a);
  EXPECT_EQ(starsShown(Row(2)), 3);
  EXPECT_EQ(starsShown(Row(1)), 2);
}

TEST_F(HomeScreen, DeletingWhenTheListFileIsMissingWritesANewOne) {
  OpenHome(Songs(2));
  const std::string gone = "/music/x.mp3";
  // Neither the list file nor this song exists, so the deletion removes nothing but must still
  // leave a list file behind.
  home().DeleteLocalSong(gone);
  Frames(2);
  EXPECT_TRUE(std::filesystem::exists(folder / "Data/localsong.json"));
}

// A name is the song's whole name wherever it fits: drawn smaller, then on two lines, and
// only then cut, at the row's width. It never runs under the row's buttons, the delete
// button of a local song included.
TEST_F(HomeScreen, LongSongNamesAreShownWholeInsideTheirRowAndClearOfItsButtons) {
  const std::string local = folder.Write("music/Morning Lights Extended Mix.mp3", "ID3");
  WriteLocalList({local});
  // The names range from one that needs a smaller size or two lines to one too long for any row.
  // The last contains tags, which must appear as typed.
  const std::string names[] = {"Best of 2020 live session at the big hall",  // forty characters
                               "Morning Lights Extended",
                               "A name far too long for any row: the complete live recordings, remastered with extras",
                               "Neon <b>Highway</b>"};
  // The catalogue is written as text because the names matter here. Three song types put different
  // buttons beside the names.
  std::string catalogueText = R"({"songs":[)";
  const char* types[] = {"Open", "Video", "Currency", "Open"};
  for (int i = 0; i < 4; ++i)
    catalogueText += std::string(i ? "," : "") + R"({"path":"Long)" + std::to_string(i) + R"(.mp3","name":")" + names[i] +
                     R"(","type":")" + types[i] + R"(","currency":300,"theme":2})";
  OpenHome(catalogueText + "]}");
  ASSERT_TRUE(Row(1)->objRecycle->activeInHierarchy()) << "the local song's row has its delete button";
  // Row 1 is the local song and rows 2 to 5 are the four catalogue songs.
  for (int index = 1; index <= 5; ++index) {
    const SongItemControl* row = Row(index);
    ASSERT_NE(row, nullptr) << index;
    // Compares the unformatted text with the name, so a name that was shortened, or whose tags
    // were taken as formatting, is noticed.
    EXPECT_EQ(row->txtNameSong->plainText(), row->songItem()->name);
  }
  test_support::LayoutCheck layout;
  // Keeps the faults that concern a name, either as the first element reported or as the one
  // overlapped. Other layout faults on the screen are left out of this test.
  for (const std::string& fault : layout.Faults(world))
    if (fault.starts_with("Name \"") || fault.find(" overlaps Name \"") != std::string::npos) ADD_FAILURE() << fault;
}

TEST_F(HomeScreen, TheSettingsButtonSwapsTheHomeScreenAndTopBarForTheSettings) {
  OpenHome(Songs(2));
  home().OnClickShowSetting();
  Frames(1);
  // The settings must be visible while the home object is inactive, so they cannot sit below it in
  // the hierarchy: an inactive parent would hide them as well.
  EXPECT_TRUE(home().settingPanel->activeInHierarchy());
  EXPECT_FALSE(home().gameObject().activeSelf());
  EXPECT_FALSE(TopBarController::instance->gameObject().activeSelf());
}

TEST_F(HomeScreen, TheWholeHeroStandsBetweenTheTopBarAndTheSongList) {
  OpenHome(Songs(2));
  // Projects through the scene's own camera onto the full canvas, so the hero in the 3D world can
  // be compared with interface positions in canvas units.
  const CameraView view = CameraView::Of(*world.Find("MainCamera")->GetComponent<Camera>(),
                                         {0, 0, Renderer::kCanvasWidth, Renderer::kCanvasHeight});
  const Vector3 feet = world.Find("HomeHero")->transform().position();
  // The projected y grows downwards from the top edge, so the head needs at least the bar's lower
  // edge and the feet at most the list's upper edge.
  const auto fromTop = [&](Vector3 point) { return view.Project(point).value().y; };
  constexpr float kTopBarBottom = 140;  // the settings cog and the wallet
  constexpr float kListTop = 670;
  // The head is taken as 2.2 world units above the hero's position, which is at the feet.
  EXPECT_GE(fromTop(feet + Vector3(0, 2.2f, 0)), kTopBarBottom) << "the head is cut by the top of the screen";
  EXPECT_LE(fromTop(feet), kListTop) << "the feet are under the song list";
}

TEST_F(HomeScreen, TheHeroWearsTheSavedEffectAndEffectZeroForAnIdTheGameDoesNotHave) {
  prefs.SetInt("PlayerActiveEff", 2);
  OpenHome(Songs(2));
  EXPECT_TRUE(home().effectSword[2]->activeSelf());
  EXPECT_TRUE(home().effectBow[2]->activeSelf());
  EXPECT_EQ(home().meshSword->material, "frost");
  // Id 9 has no effect of its own. The effect worn before must be switched off as well, or the
  // hero would wear two at once.
  home().SetChoseEffHome(9);
  EXPECT_FALSE(home().effectSword[2]->activeSelf());
  EXPECT_TRUE(home().effectSword[0]->activeSelf());
  EXPECT_EQ(home().meshSword->material, "steel");
}

TEST_F(HomeScreen, TheFirstUploadOpensTheBrowserForFreeAndLaterOnesAskForAVideo) {
  OpenHome(Songs(2));
  EXPECT_FALSE(Row(0)->btnVideoUpLoad->activeSelf());
  Row(0)->OnBtnUpLoad();
  EXPECT_EQ(ads.rewardedShows, 0);
  // Records the free upload as used. The row on screen was filled before that, so the list is
  // reloaded to show its video button.
  ConstraintsProperty::SetUpLoadSong();
  home().ReloadScrollData();
  Frames(2);
  EXPECT_TRUE(Row(0)->btnVideoUpLoad->activeSelf());
  ads.rewardedAvailable = true;
  Row(0)->OnBtnUpLoad();
  // One show in total: the first upload, before the record, asked for none.
  EXPECT_EQ(ads.rewardedShows, 1);
}

// 250 -> 270 is stored the moment the video ends; the shop's wallet counts up while the
// coins fly to it, and the coins are gone once landed.
TEST_F(HomeScreen, AFreeCoinVideoPaysAtOnceAndFliesTheCoinsToTheShopsWallet) {
  ads.rewardedAvailable = true;
  OpenHome(Songs(2));
  home().OnClickShowShopCurrency();
  Frames(1);
  // The home screen is already hidden when the video ends, so the payment must not depend on it
  // being active.
  EXPECT_FALSE(home().gameObject().activeSelf());
  ShopCurrencyPanel::instance->OnBtnBuyFree();
  Frames(1);
  FinishVideo();
  EXPECT_EQ(ConstraintsProperty::GetCurrency(), 270);
  const Text* shown = TopBarController::instance->txtCurrencySub;
  // Strictly between 250 and 270: the text has begun to count but not finished, although the full
  // sum is already stored.
  EXPECT_GT(std::stoi(shown->text), 250);
  EXPECT_LT(std::stoi(shown->text), 270);
  EXPECT_TRUE(CurrencyNewEff::instance->EffectElements.front()->gameObject().activeSelf());
  // Two seconds cover the whole flight; afterwards the same text object reads the stored sum.
  Seconds(2);
  EXPECT_EQ(shown->text, "270");
  for (const RectTransform* coin : CurrencyNewEff::instance->EffectElements) EXPECT_FALSE(coin->gameObject().activeSelf());
  ShopCurrencyPanel::instance->OnBtnClose();
  EXPECT_TRUE(home().gameObject().activeSelf());
  EXPECT_TRUE(TopBarController::instance->mainCurrency->activeSelf());
}

}  // namespace

}  // namespace trilane
