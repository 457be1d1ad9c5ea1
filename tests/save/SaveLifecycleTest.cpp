// The save record's life in a process: loaded on first use, saved on pause and quit,
// unreadable files kept aside and replaced by an empty record, and saves that never tear the old file.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <filesystem>

#include "backends/desktop/DesktopApplicationFacts.h"
#include "backends/desktop/LocalFileSystem.h"
#include "backends/nrbf/NrbfSerializer.h"
#include "content/CoreData.h"
#include "content/StorageHelper.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "platform/Platform.h"
#include "tests/save/OracleGraph.h"
#include "tests/save/SaveOracleFixture.h"
#include "tests/support/TempFolder.h"

namespace trilane {
namespace {

using test_support::ReadWhole;

// Keys end in the song's index and note times step by one second: Songs(2, 3) gives "track 0.mp3"
// and "track 1.mp3", each with notes at 1.5, 2.5 and 3.5. Indexing creates the key before the
// inner loop runs, so notes == 0 still yields a song with an empty list.
SongsNotes Songs(int songs, int notes) {
  SongsNotes result;
  for (int s = 0; s < songs; ++s) {
    std::vector<NoteData>& list = result["/storage/emulated/0/Music/track " + std::to_string(s) + ".mp3"];
    for (int i = 0; i < notes; ++i) list.push_back(NoteData{1.5f + static_cast<float>(i), i, 0, 0, 0, false, false, 0});
  }
  return result;
}

// Gives each test its own data folder, file system, serializer and world, and installs them as the
// process-wide platform for as long as the test runs. Tests put a file in place, ask CoreData for
// the record, send the world pause or quit events, and then compare the file and the captured log.
class SaveLifecycleTest : public ::testing::Test {
 protected:
  // The platform holds plain pointers to the members, so these must outlive installed_. It is
  // installed before CoreData is added to the world, so the component is created with the test's
  // services already in place.
  SaveLifecycleTest() {
    Platform platform;
    platform.files = &files;
    platform.serializer = &serializer;
    platform.app = &app;
    installed_ = std::make_unique<ScopedPlatform>(platform);
    world.CreateObject("CoreData")->AddComponent<CoreData>();
  }

  [[nodiscard]] std::string SavePath() const { return folder / "UserData.data"; }
  void WriteSave(const SongsNotes& songs) { folder.Write("UserData.data", serializer.Serialize(songs).value()); }
  // Decodes the file afresh on each call, so a comparison sees what reached the disk and not the
  // record held in memory.
  [[nodiscard]] StoredSongsNotes ReadSave() const { return serializer.Deserialize(ReadWhole(SavePath())).value(); }
  // "[SaveData] Done: UserData <date and time>\n<path>" lines: the form a save over an
  // existing file logs.
  [[nodiscard]] int DoneLinesWithDate() {
    // The prefix ends in a space, which leaves out the line of a save that creates the file: there
    // a line break follows "UserData" directly.
    const std::string prefix = "[SaveData] Done: UserData ";
    const std::string suffix = "\n" + SavePath();
    int count = 0;
    for (const auto& line : log->Lines()) {
      if (line.level != LogLevel::Info || !line.text.starts_with(prefix) || !line.text.ends_with(suffix)) continue;
      // What is left between prefix and suffix is the date text. The prefix holds no line break
      // and the suffix starts with one, so the two cannot overlap and the length cannot drop below
      // zero.
      const std::string when = line.text.substr(prefix.size(), line.text.size() - prefix.size() - suffix.size());
      // The date is checked by shape, not by value: exactly two colons, as in 19:30:05, and at
      // least one digit. The bool adds 1 or 0 to the count.
      count += std::count(when.begin(), when.end(), ':') == 2 && std::any_of(when.begin(), when.end(), ::isdigit);
    }
    return count;
  }

  test_support::TempFolder folder;
  LocalFileSystem files;
  NrbfSerializer serializer;
  // Built from the folder's path, so folder has to be declared above it.
  DesktopApplicationFacts app{folder.path(), folder / "assets", "http://127.0.0.1:8765/"};
  ScopedLogCapture log;
  World world;

 private:
  // Declared last so that it is destroyed first: the platform is taken down while the objects it
  // points to still exist.
  std::unique_ptr<ScopedPlatform> installed_;
};

TEST_F(SaveLifecycleTest, AProcessThatNeverAsksForTheRecordNeverTouchesTheFile) {
  // The content is unreadable on purpose. If anything loaded it, a [LoadData] line would appear
  // and the file would be set aside, so even an accidental load shows up below.
  folder.Write("UserData.data", "not even a save file");
  // The time stamp catches a rewrite with identical bytes, which comparing the content alone would
  // miss.
  const auto before = std::filesystem::last_write_time(SavePath());
  world.SendApplicationPause(true);
  world.SendApplicationPause(false);
  world.SendApplicationQuit();
  EXPECT_EQ(ReadWhole(SavePath()), "not even a save file");
  EXPECT_EQ(std::filesystem::last_write_time(SavePath()), before);
  EXPECT_FALSE(log->ContainsSubstring("[LoadData]"));
  EXPECT_FALSE(log->ContainsSubstring("[SaveData]"));
  // One line for two pause events: going into the pause logs it, coming back does not.
  EXPECT_EQ(log->Count("Pause"), 1);
}

TEST_F(SaveLifecycleTest, PauseResumePauseWritesTheLoadedRecordTwice) {
  WriteSave(Songs(2, 3));
  PlayerData* record = CoreData::GetPlayerData();
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(record->isLoad);
  EXPECT_EQ(record->GetSongsNotes().size(), 2u);
  EXPECT_EQ(CoreData::GetPlayerData(), record) << "later calls return the same record";
  // The edit goes through the returned reference into the shared record, with no separate step to
  // mark it as changed; the next pause has to pick it up by itself.
  record->GetSongsNotes()["/new.mp3"] = {NoteData{4.25f, 0, 0, 0, 0, false, false, 0}};

  world.SendApplicationPause(true);
  world.SendApplicationPause(false);
  world.SendApplicationPause(true);
  // Two pauses and one resume give two saves, so the resume writes nothing. Both lines carry a
  // date because WriteSave had already put a file there.
  EXPECT_EQ(DoneLinesWithDate(), 2);
  EXPECT_EQ(log->Count("Pause"), 2);
  for (const auto& line : log->Lines())
    if (line.text == "Pause") {
      EXPECT_EQ(line.level, LogLevel::Error);
    }
  EXPECT_TRUE(test_support::SameRecord(ReadSave(), record->songsNotes));
  EXPECT_EQ(ReadSave()->count("/new.mp3"), 1u);
}

TEST_F(SaveLifecycleTest, AMissingFileGivesAnEmptyRecordThatTheFirstSaveCreates) {
  PlayerData* record = CoreData::GetPlayerData();
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(log->Contains("[LoadData] Error UserData NOT found"));
  EXPECT_TRUE(record->GetSongsNotes().empty());
  world.SendApplicationQuit();
  // No date follows the name here, since there was no earlier file to save over.
  EXPECT_TRUE(log->Contains("[SaveData] Done: UserData\n" + SavePath()));
  // An empty dictionary and a null one are stored differently; the fresh record must be saved as
  // the empty one.
  EXPECT_TRUE(ReadSave().has_value());
}

// Unreadable save files, each made from a whole one.
struct Unreadable {
  // Becomes the last part of the test's name, where GoogleTest accepts letters, digits and
  // underscores but no spaces.
  const char* name;
  // A plain function pointer is enough because the lambdas below capture nothing.
  std::string (*make)(const std::string& whole);
};

// The three entries differ in how far a reader gets: a good start that ends too early, a good
// start with a spoilt stretch inside, and bytes that are wrong from the beginning.
const Unreadable kUnreadable[] = {
    {"TruncatedInTheMiddle", [](const std::string& whole) { return whole.substr(0, whole.size() / 2); }},
    {"DamagedInTheMiddle",
     [](const std::string& whole) {
       std::string damaged = whole;
       // Overwrites 64 bytes from the first third on, with values that change with the index so
       // the damage is not one repeated byte. There is no bounds check: the input must reach 64
       // bytes past its third, which the 120 notes of Songs(3, 40) ensure.
       for (std::size_t i = damaged.size() / 3; i < damaged.size() / 3 + 64; ++i) damaged[i] = static_cast<char>(0xA5 ^ i);
       return damaged;
     }},
    {"NotASaveFile", [](const std::string&) { return std::string("not even a save file"); }},
};

// The fixture already derives from ::testing::Test, so the parameter is mixed in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class UnreadableSave : public SaveLifecycleTest, public ::testing::WithParamInterface<Unreadable> {};

TEST_P(UnreadableSave, IsReportedKeptAsideAndTheGameGoesOnWithAnEmptyRecord) {
  const std::string bytes = GetParam().make(serializer.Serialize(Songs(3, 40)).value());
  folder.Write("UserData.data", bytes);
  PlayerData* record = CoreData::GetPlayerData();
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(record->GetSongsNotes().empty());
  // Loading alone must give exactly these two lines, the error first and then where the file went.
  // The count is asserted before indexing, and before the pause adds lines of its own.
  ASSERT_EQ(log->Lines().size(), 2u);
  EXPECT_EQ(log->Lines()[0].level, LogLevel::Error);
  EXPECT_TRUE(log->Lines()[0].text.starts_with("[LoadData]: Exception: UserData ")) << log->Lines()[0].text;
  EXPECT_EQ(log->Lines()[1].text, "[LoadData] The unreadable UserData is kept as " + SavePath() + ".unreadable");
  record->GetSongsNotes()["/new.mp3"] = {NoteData{4.25f, 0, 0, 0, 0, false, false, 0}};

  world.SendApplicationPause(true);
  // The copy is compared after the save has replaced UserData.data, which shows that saving leaves
  // the kept bytes alone.
  EXPECT_EQ(ReadWhole(SavePath() + ".unreadable"), bytes) << "kept byte for byte before the save";
  EXPECT_EQ(ReadSave()->size(), 1u) << "the save holds the new chart";
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadableSave, ::testing::ValuesIn(kUnreadable),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveLifecycleTest, AnUnreadableFileThatCannotBeKeptAsideIsNotSavedOver) {
  folder.Write("UserData.data", "not even a save file");
  std::filesystem::create_directories(SavePath() + ".unreadable");  // no file can take that name
  PlayerData* record = CoreData::GetPlayerData();
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(log->ContainsSubstring("[LoadData] Cannot keep the unreadable UserData aside: "));
  record->GetSongsNotes()["/new.mp3"] = {NoteData{4.25f, 0, 0, 0, 0, false, false, 0}};
  // Both ways of saving are tried, since each must refuse while the only copy of the old data is
  // still under the save's own name.
  world.SendApplicationPause(true);
  world.SendApplicationQuit();
  EXPECT_EQ(ReadWhole(SavePath()), "not even a save file");
  EXPECT_TRUE(log->ContainsSubstring("[SaveData] Exception: UserData the file on disk could neither be read nor kept"));
}

TEST_F(SaveLifecycleTest, AValidGraphWhoseRootIsNotPlayerDataIsUnreadable) {
  test_support::OracleGraph graph;
  graph.notes.push_back(NoteData{});
  graph.lists.push_back({{0}, std::nullopt});
  graph.entries.push_back({"/a.mp3", 0});
  const std::string description = folder.Write("graph.txt", graph.Describe());
  // The oracle writes a well-formed file, unlike the damaged ones above, so the refusal has to
  // come from checking the type of the root object.
  ASSERT_TRUE(test_support::Oracle().Run({"write-root", description, SavePath()}));
  PlayerData* record = CoreData::GetPlayerData();
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(record->GetSongsNotes().empty());
  EXPECT_TRUE(log->ContainsSubstring("[LoadData]: Exception: UserData "));
  EXPECT_TRUE(log->ContainsSubstring("not a PlayerData"));
  EXPECT_TRUE(std::filesystem::exists(SavePath() + ".unreadable"));
}

TEST_F(SaveLifecycleTest, ASaveAfterTheDictionaryShrankLeavesNoTraceOfTheOldContent) {
  WriteSave(Songs(5, 200));
  const auto bigSize = ReadWhole(SavePath()).size();
  PlayerData* record = CoreData::GetPlayerData();
  ASSERT_NE(record, nullptr);
  SongsNotes& songs = record->GetSongsNotes();
  // Keeps just the first entry in iteration order. std::next needs a non-empty dictionary, which
  // the five songs loaded above provide.
  songs.erase(std::next(songs.begin()), songs.end());
  world.SendApplicationQuit();
  const std::string bytes = ReadWhole(SavePath());
  // Comparing with a fresh serialization finds leftovers at the end of the file, as writing a
  // short record over a long one without truncating would leave.
  EXPECT_EQ(bytes, serializer.Serialize(record->songsNotes).value());
  EXPECT_LT(bytes.size(), bigSize);
  EXPECT_EQ(bytes.find("track 4.mp3"), std::string::npos);
}

// A full disk partway through the write: the process may not grow a file past a few
// kilobytes, so the new save fails in the middle of writing.
class FileSizeLimit {
 public:
  // The limit holds for the whole process, so any file written while the object lives is subject
  // to it.
  explicit FileSizeLimit(rlim_t bytes) {
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that the save can report.
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    // Just the soft limit is lowered. The hard limit stays as it was, so the destructor can raise
    // the soft one again without special rights.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &previous_); }

 private:
  rlimit previous_{};
};

TEST_F(SaveLifecycleTest, AFailedSaveLeavesThePreviousFileWholeAndTheNextPauseTriesAgain) {
  WriteSave(Songs(1, 10));
  const std::string previous = ReadWhole(SavePath());
  PlayerData* record = CoreData::GetPlayerData();
  ASSERT_NE(record, nullptr);
  // 20 songs of 100 notes are 2000 notes; their four-byte times alone take 8000 bytes, well past
  // the 4096 allowed below.
  record->GetSongsNotes() = Songs(20, 100);
  {
    // The inner scope ends the limit before the second pause, which then has room to write.
    FileSizeLimit diskFull(4096);
    world.SendApplicationPause(true);
  }
  EXPECT_EQ(ReadWhole(SavePath()), previous);
  EXPECT_TRUE(log->ContainsSubstring("[SaveData] Exception: UserData "));
  // Counts the entries of the data folder: one means that the save itself is all there is.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << "a temporary file was left";

  world.SendApplicationPause(true);
  // The failed save left the record in memory as it was, so the retry writes all 20 songs without
  // loading again.
  EXPECT_EQ(ReadSave()->size(), 20u);
}

// Uses no fixture, so neither a world nor a CoreData component exists; the caller gets null and
// has to check for it.
TEST(CoreDataTest, AskingWithoutCoreDataWarnsAndGivesNoRecord) {
  ScopedLogCapture log;
  EXPECT_EQ(CoreData::GetPlayerData(), nullptr);
  EXPECT_TRUE(log->Contains("Do you add component CoreData into gameobject?"));
}

}  // namespace
}  // namespace trilane
