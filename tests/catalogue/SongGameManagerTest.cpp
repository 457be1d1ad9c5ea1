/*
 * Checks how the manager merges the import entry, the local song list and the official catalogue
 * into the rows of the home list. Most tests set officialCatalogue, call GetSongList and compare
 * Rows; each call rebuilds the rows from the files and stored types as they are at that moment.
 * songsLocalSong keeps the full local list and songOfficeSong the official songs, while songs
 * holds what is shown. The last two tests follow the static instance pointer through a scene load
 * and through destruction.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "content/ItemGameContainer.h"
#include "core/ConstraintsProperty.h"
#include "engine/Log.h"
#include "tests/catalogue/CatalogueFixture.h"

namespace trilane {
namespace {

using test_support::ReadWhole;
using SongGameManagerTest = CatalogueFixture;

const std::vector<std::string> kImportEntry = {"Play my song"};

// Takes the first list by value, so kImportEntry itself is never extended.
std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(SongGameManagerTest, WithoutALocalListTheImportEntryLeadsTheOfficialSongs) {
  // One manager is rebuilt for each size, so rows left over from the round before would show up as
  // extras.
  for (const std::size_t n : {0u, 1u, 4u}) {
    std::vector<std::pair<std::string, std::string>> official;
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < n; ++i) {
      official.emplace_back("s" + std::to_string(i) + ".mp3", "Open");
      paths.push_back(official.back().first);
    }
    manager->officialCatalogue = Catalogue(official);
    int completions = 0;
    manager->GetSongList([&] { ++completions; });
    // Checked straight after the call: the completion has already run, and exactly once.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Rows(), Concat(kImportEntry, paths)) << n << " official songs";
    const ItemGame& entry = *manager->songs[0];
    EXPECT_EQ(entry.name, "Play my song");
    EXPECT_EQ(entry.type, "UpLoad");
    EXPECT_EQ(entry.theme, 0);
    EXPECT_FALSE(entry.isLocalSong);
    EXPECT_TRUE(manager->songsLocalSong.empty());
  }
}

TEST_F(SongGameManagerTest, LocalSongsShowNewestFirstAndMissingFilesStayInTheList) {
  const std::string a = DeviceFile("a.mp3"), b = DeviceFile("b.mp3"), c = DeviceFile("c.mp3");
  WriteLocalList({a, b, c});
  manager->officialCatalogue = Catalogue({{"o.mp3", "Open"}});
  ScopedLogCapture log;
  manager->GetSongList(nullptr);
  // The file order a, b, c is shown reversed, while official songs keep the catalogue's order
  // after them.
  EXPECT_EQ(Rows(), Concat(kImportEntry, {c, b, a, "o.mp3"}));
  EXPECT_TRUE(log->Contains("Path " + ConstraintsProperty::PathLocalSong()));

  // With its file gone, b loses its row but stays in songsLocalSong. Writing that list back
  // therefore doesn't drop a song whose file is missing for a while.
  std::filesystem::remove(b);
  manager->GetSongList(nullptr);
  EXPECT_EQ(Rows(), Concat(kImportEntry, {c, a, "o.mp3"}));
  EXPECT_EQ(PathsOf(manager->songsLocalSong), (std::vector<std::string>{a, b, c}));

  // An import appends to the whole local list and writes it back.
  const std::string d = DeviceFile("d.mp3");
  // Appended last, so it leads the local rows on the next build: a, b, c, d with b missing gives
  // d, c, a.
  manager->songsLocalSong.Add(std::make_shared<ItemGame>(d, "D", 0, "Open", 1, true));
  // WriteFileText needs an existing file, which WriteLocalList created above.
  ASSERT_TRUE(ConstraintsProperty::WriteFileText(ConstraintsProperty::PathLocalSong(),
                                                 ItemGameContainer::JsonEncode(manager->songsLocalSong).value()));
  auto written = ItemGameContainer::JsonDecode(ReadWhole(ConstraintsProperty::PathLocalSong()));
  EXPECT_EQ(PathsOf(written.songs), (std::vector<std::string>{a, b, c, d}));
  manager->GetSongList(nullptr);
  EXPECT_EQ(Rows(), Concat(kImportEntry, {d, c, a, "o.mp3"}));
}

TEST_F(SongGameManagerTest, AnUnlockShowsEverywhereAndOutlivesTheCatalogueType) {
  manager->officialCatalogue = Catalogue({{"v.mp3", "Video"}, {"w.mp3", "Video"}, {"c.mp3", "Currency"}});
  manager->GetSongList(nullptr);
  EXPECT_EQ(PathsOf(manager->GetSongFollowType("Video")), (std::vector<std::string>{"v.mp3", "w.mp3"}));

  // SetType changes the shared record and also stores the type. The first effect shows at once
  // through both maps; the second makes the rebuild below answer "Open" although the catalogue
  // still says "Video".
  manager->GetSongFollowPath("v.mp3")->SetType("Open");
  EXPECT_EQ(manager->songOfficeSong.Find("v.mp3")->type, "Open") << "one record behind both maps";

  manager->GetSongList(nullptr);
  EXPECT_EQ(manager->GetSongFollowPath("v.mp3")->type, "Open");
  EXPECT_EQ(PathsOf(manager->GetSongFollowType("Video")), (std::vector<std::string>{"w.mp3"}));
  EXPECT_EQ(PathsOf(manager->GetSongFollowType("Open")), (std::vector<std::string>{"v.mp3"}));
}

// Counts the writes that would each cost the real store its own disk sync.
class SyncCountingStore final : public PreferenceStore {
 public:
  explicit SyncCountingStore(PreferenceStore& inner) : inner_(inner) {}
  // Public so that a test can set it back to zero between two builds.
  int syncs = 0;

  [[nodiscard]] bool HasKey(std::string_view key) const override { return inner_.HasKey(key); }
  [[nodiscard]] int GetInt(std::string_view key, int defaultValue) const override {
    return inner_.GetInt(key, defaultValue);
  }
  [[nodiscard]] std::optional<std::string> GetString(std::string_view key) const override {
    return inner_.GetString(key);
  }
  Status SetInt(std::string_view key, int value) override { return Counted(inner_.SetInt(key, value)); }
  Status SetString(std::string_view key, std::string_view value) override {
    return Counted(inner_.SetString(key, value));
  }
  Status DeleteKey(std::string_view key) override { return Counted(inner_.DeleteKey(key)); }
  Status DeleteAll() override { return Counted(inner_.DeleteAll()); }
  // Raises the depth before the writes run, so writes arriving through this store inside the batch
  // aren't counted one by one. Three SetString calls in one batch give one sync, and nested
  // batches count once, when the outermost ends. An empty batch counts as one too.
  Status Batch(const std::function<void()>& writes) override {
    ++depth_;
    Status done = inner_.Batch(writes);
    if (--depth_ == 0) ++syncs;
    return done;
  }

 private:
  // The inner write has already run when this is entered, since it is evaluated as the argument.
  // Failed writes are counted like successful ones.
  Status Counted(Status done) {
    if (depth_ == 0) ++syncs;
    return done;
  }
  // Not owned; the wrapped store must outlive this one.
  PreferenceStore& inner_;
  int depth_ = 0;
};

TEST_F(SongGameManagerTest, TheFirstBuildStoresEveryTypeInOneSync) {
  SyncCountingStore counting(prefs);
  // Copies the current platform and swaps one pointer, leaving the other services as they were.
  // The scoped installation is declared last, so it is destroyed before the platform copy and the
  // counting store.
  Platform platform = GetPlatform();
  platform.prefs = &counting;
  ScopedPlatform installed(platform);
  manager->officialCatalogue = Catalogue({{"v.mp3", "Video"}, {"w.mp3", "Video"}, {"c.mp3", "Currency"}});

  manager->GetSongList(nullptr);
  EXPECT_EQ(counting.syncs, 1);
  // Read from the wrapped store, which shows that the counted writes really reached it.
  EXPECT_EQ(prefs.GetString("TypeSongw.mp3"), "Video");
  EXPECT_EQ(prefs.GetString("TypeSongc.mp3"), "Currency");

  counting.syncs = 0;
  manager->GetSongList(nullptr);
  // One sync is still allowed because a batch without any writes counts as one here.
  EXPECT_LE(counting.syncs, 1) << "a later build writes nothing new";
}

TEST_F(SongGameManagerTest, LookupsByTypeAndPath) {
  const std::string local = DeviceFile("mine.mp3");
  WriteLocalList({local});
  manager->officialCatalogue = Catalogue({{"o.mp3", "Open"}, {"c.mp3", "Currency"}});
  manager->GetSongList(nullptr);
  // Stops the test on a mismatch, since the lookups below index rows 0 and 1.
  ASSERT_EQ(Rows(), Concat(kImportEntry, {local, "o.mp3", "c.mp3"}));

  EXPECT_EQ(PathsOf(manager->GetSongFollowType("Open")), (std::vector<std::string>{"o.mp3"})) << "no local song";
  EXPECT_TRUE(manager->GetSongFollowType("UpLoad").empty()) << "no import entry";
  SongDictionary mine = manager->GetSongFollowType("Currency");
  mine.Clear();
  EXPECT_EQ(manager->songOfficeSong.size(), 2u) << "the caller's map is its own";

  EXPECT_EQ(manager->GetSongFollowPath("nowhere.mp3"), nullptr);
  // Compares pointers: the lookup returns the listed record itself, not a copy.
  EXPECT_EQ(manager->GetSongFollowPath(local), manager->songs[1]);
  EXPECT_EQ(manager->GetSongFollowPath("Play my song"), manager->songs[0]);
}

TEST_F(SongGameManagerTest, APathAlreadyShownKeepsItsFirstRow) {
  // This file makes the local entry with the same path count as present, so it is dropped for
  // being a duplicate and not for lacking a file.
  folder.Write("Play my song", "a device file named like the import entry");
  const std::string local = DeviceFile("mine.mp3");
  WriteLocalList({local, "Play my song"});
  manager->officialCatalogue = Catalogue({{"o.mp3", "Open"}});
  ScopedLogCapture log;
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());  // the local entry's relative path names a file
  manager->GetSongList(nullptr);
  // The working directory belongs to the whole process, so it is put back as soon as the build
  // that needs it is over.
  std::filesystem::current_path(previous);
  EXPECT_EQ(Rows(), Concat(kImportEntry, {local, "o.mp3"}));
  // The local record would have type "Open", so "UpLoad" proves that the import entry kept the
  // row.
  EXPECT_EQ(manager->songs[0]->type, "UpLoad");
  EXPECT_EQ(log->Count("Duplicate: Play my song"), 1);
}

TEST_F(SongGameManagerTest, AnUnreadableLocalListIsLoggedKeptAsideAndTheOfficialSongsStillLoad) {
  const std::string broken = R"({"songs":[{"path":"/music/a.mp3"},)";
  const std::string listPath = folder.Write("Data/localsong.json", broken);
  manager->officialCatalogue = Catalogue({{"o.mp3", "Open"}});
  ScopedLogCapture log;
  manager->GetSongList(nullptr);
  EXPECT_EQ(Rows(), Concat(kImportEntry, {"o.mp3"}));
  EXPECT_TRUE(log->ContainsSubstring("malformed JSON"));
  EXPECT_EQ(ReadWhole(listPath), broken) << "the list itself is not touched";
  EXPECT_EQ(ReadWhole(listPath + ".unreadable"), broken);

  // Three builds leave two copies: the first text goes to .unreadable, its repeat adds nothing,
  // and "{" goes to .unreadable-2.
  manager->GetSongList(nullptr);  // the same text again: kept once
  folder.Write("Data/localsong.json", "{");
  manager->GetSongList(nullptr);  // another text: kept beside the first
  EXPECT_EQ(ReadWhole(listPath + ".unreadable"), broken);
  EXPECT_EQ(ReadWhole(listPath + ".unreadable-2"), "{");
  EXPECT_FALSE(std::filesystem::exists(listPath + ".unreadable-3"));
}

TEST_F(SongGameManagerTest, TheFirstInstanceSurvivesSceneLoadsAndLaterOnesRemoveThemselves) {
  EXPECT_EQ(SongGameManager::instance, manager);
  manager->officialCatalogue = Catalogue({{"o.mp3", "Open"}});
  manager->GetSongList(nullptr);

  // The scene builds its own manager object, so loading it creates a second instance beside the
  // fixture's.
  world.scenes().Register("HomeScene", [](World& w) {
    w.CreateObject("SongGameManager")->AddComponent<SongGameManager>();
  });
  auto load = world.scenes().LoadScene("HomeScene");
  world.Step(1.0f / 60);
  world.Step(1.0f / 60);
  // Without a finished load the checks below would pass with no second manager ever made.
  ASSERT_TRUE(load->isDone());
  EXPECT_EQ(SongGameManager::instance, manager);
  EXPECT_EQ(Rows(), Concat(kImportEntry, {"o.mp3"}));
  EXPECT_EQ(world.FindObjectsOfType<SongGameManager>().size(), 1u) << "the scene's copy removed itself";
}

// Uses no fixture, because the fixture's own manager would already hold the instance. The inner
// scope destroys the world before the last check.
TEST(SongGameManagerLifeTest, TheInstanceIsClearedWithItsObject) {
  {
    World world;
    world.CreateObject("SongGameManager")->AddComponent<SongGameManager>();
    EXPECT_NE(SongGameManager::instance, nullptr);
  }
  EXPECT_EQ(SongGameManager::instance, nullptr);
}

}  // namespace
}  // namespace trilane
