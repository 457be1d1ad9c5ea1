/*
 * Pins down what preference stores promise. A parameterised fixture runs the same expectations
 * against the in-memory and the SQLite store, so the two stay interchangeable: typed values by
 * key, exact bytes, joined batches and a rollback when a batch throws. The other tests cover what
 * only a file can show: data shared between processes, a damaged or foreign file set aside and
 * replaced, and writes held in memory while the file is locked. Several of them write, drop the
 * store and open the same path again, so that the answers come from the file and not from memory.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <stdexcept>

#include "backends/store/MemoryPreferenceStore.h"
#include "backends/store/SqlitePreferenceStore.h"
#include "engine/Log.h"
#include "tests/support/HeldStoreFile.h"
#include "tests/support/TempFolder.h"

namespace trilane {
namespace {

namespace fs = std::filesystem;
using test_support::HeldStoreFile;
using test_support::ReadWhole;
using test_support::TempFolder;

// What every store must do, run against each implementation.
class PreferenceStoreContractTest : public ::testing::TestWithParam<const char*> {
 protected:
  // A fatal assertion here makes GoogleTest skip the test body, so store() is not called on an
  // empty pointer when the open fails.
  void SetUp() override {
    if (std::string(GetParam()) == "memory") {
      store_ = std::make_unique<MemoryPreferenceStore>();
    } else {
      auto opened = SqlitePreferenceStore::Open(folder_ / "preferences.db");
      ASSERT_TRUE(opened) << opened.error();
      store_ = std::move(opened).value();
    }
  }
  PreferenceStore& store() { return *store_; }

 private:
  // Declared before the store because members are destroyed in reverse order: the store goes first
  // and lets go of its file before the folder object ends.
  TempFolder folder_;
  std::unique_ptr<PreferenceStore> store_;
};

TEST_P(PreferenceStoreContractTest, IntsAndStringsByKey) {
  EXPECT_FALSE(store().HasKey("PlayerCurrency"));
  EXPECT_EQ(store().GetInt("PlayerCurrency", 250), 250);
  EXPECT_EQ(store().GetString("SongCurrentClick"), std::nullopt);

  ASSERT_TRUE(store().SetInt("PlayerCurrency", 320));
  ASSERT_TRUE(store().SetInt("PlayerCurrency", -15));
  ASSERT_TRUE(store().SetString("SongCurrentClick", "a.mp3"));
  EXPECT_TRUE(store().HasKey("PlayerCurrency"));
  EXPECT_EQ(store().GetInt("PlayerCurrency", 250), -15);
  EXPECT_EQ(store().GetString("SongCurrentClick"), "a.mp3");

  ASSERT_TRUE(store().SetString("Empty", ""));
  EXPECT_EQ(store().GetString("Empty"), "");
}

TEST_P(PreferenceStoreContractTest, AKeyReadAsTheOtherKindAnswersAsAbsent) {
  // The string looks like a number, yet GetInt must not convert it: the caller gets its default of
  // -1, not 7.
  ASSERT_TRUE(store().SetString("TypeSongx.mp3", "7"));
  ASSERT_TRUE(store().SetInt("Star", 3));
  EXPECT_EQ(store().GetInt("TypeSongx.mp3", -1), -1);
  EXPECT_EQ(store().GetString("Star"), std::nullopt);
  ASSERT_TRUE(store().SetInt("TypeSongx.mp3", 2));  // a write replaces the kind too
  EXPECT_EQ(store().GetInt("TypeSongx.mp3", -1), 2);
  EXPECT_EQ(store().GetString("TypeSongx.mp3"), std::nullopt);
}

TEST_P(PreferenceStoreContractTest, KeysAndValuesAreKeptExactly) {
  // The keys cover the empty key, multi-byte text, quotes, SQL syntax, an embedded nul and 5000
  // characters. The explicit length of 10 counts three characters, the nul and six more; without
  // it the string would end at the nul.
  const std::string keys[] = {"", "Star/music/Été 🎵 'q' \"d\".mp3", "TypeSong; DROP TABLE prefs; --",
                              std::string("nul\0inside", 10), std::string(5000, 'k')};
  int n = 0;
  // Each key gets its own number, 1 to 5, so two keys that were cut or folded into one would show
  // up as a wrong value below.
  for (const std::string& key : keys) ASSERT_TRUE(store().SetInt(key, ++n));
  const std::string value = std::string("line\nnul\0end", 12) + std::string(100000, 'v');
  ASSERT_TRUE(store().SetString("long", value));
  n = 0;
  for (const std::string& key : keys) EXPECT_EQ(store().GetInt(key, 0), ++n) << key.substr(0, 40);
  EXPECT_EQ(store().GetString("long"), value);
  EXPECT_FALSE(store().HasKey("Star/music/Été 🎵 'q' \"d\""));
}

TEST_P(PreferenceStoreContractTest, DeleteOneAndDeleteAll) {
  ASSERT_TRUE(store().SetInt("a", 1));
  ASSERT_TRUE(store().SetString("b", "x"));
  ASSERT_TRUE(store().DeleteKey("a"));
  // Deleting an absent key counts as success, so callers need not ask HasKey first.
  ASSERT_TRUE(store().DeleteKey("never-there"));
  EXPECT_FALSE(store().HasKey("a"));
  EXPECT_TRUE(store().HasKey("b"));
  ASSERT_TRUE(store().DeleteAll());
  EXPECT_FALSE(store().HasKey("b"));
  ASSERT_TRUE(store().SetInt("a", 5));  // usable after the erase
  EXPECT_EQ(store().GetInt("a"), 5);
}

TEST_P(PreferenceStoreContractTest, ABatchIsReadInsideAndKeptWhole) {
  ASSERT_TRUE(store().SetInt("PlayerCurrency", 250));
  const Status stored = store().Batch([&] {
    ASSERT_TRUE(store().SetInt("PlayerCurrency", 100));
    EXPECT_EQ(store().GetInt("PlayerCurrency"), 100) << "a batch reads its own writes";
    EXPECT_TRUE(store().Batch([&] { ASSERT_TRUE(store().SetString("TypeSonga.mp3", "Open")); }));  // joins
    ASSERT_TRUE(store().DeleteKey("Gone"));
  });
  ASSERT_TRUE(stored) << stored.error();
  EXPECT_EQ(store().GetInt("PlayerCurrency"), 100);
  EXPECT_EQ(store().GetString("TypeSonga.mp3"), "Open");
  EXPECT_TRUE(store().SetInt("after", 1)) << "the store writes on its own again";
}

TEST_P(PreferenceStoreContractTest, ABatchThatThrowsKeepsNothing) {
  ASSERT_TRUE(store().SetInt("PlayerCurrency", 250));
  // The exception must still reach the caller after the rollback. The wallet goes from 250 to 100
  // inside the batch and back to 250, and the key first written there is absent again.
  EXPECT_THROW((void)store().Batch([&] {
    ASSERT_TRUE(store().SetInt("PlayerCurrency", 100));
    ASSERT_TRUE(store().SetString("TypeSonga.mp3", "Open"));
    throw std::runtime_error("interrupted");
  }),
               std::runtime_error);
  EXPECT_EQ(store().GetInt("PlayerCurrency"), 250);
  EXPECT_FALSE(store().HasKey("TypeSonga.mp3"));
  ASSERT_TRUE(store().SetInt("after", 1));
  EXPECT_EQ(store().GetInt("after"), 1);
}

INSTANTIATE_TEST_SUITE_P(Stores, PreferenceStoreContractTest, ::testing::Values("memory", "sqlite"));

// Runs `body` in a child process that ends without closing anything, as a crash would, and
// returns its exit status.
int RunInChildThatDiesAbruptly(const std::function<int()>& body) {
  // fork copies the process, so the body can use the captured locals, but nothing it changes in
  // memory comes back; the exit status is its only return value.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(body());
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child killed by a signal has no exit status; 128 stands for that and differs from the codes
  // the bodies return.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

TEST(SqlitePreferenceStoreTest, WritesSurviveAProcessThatDiesRightAfterThem) {
  TempFolder folder;
  const std::string path = folder / "preferences.db";
  const int status = RunInChildThatDiesAbruptly([&] {
    auto store = SqlitePreferenceStore::Open(path);
    if (!store) return 2;
    const bool ok = store.value()->SetInt("PlayerCurrency", 777) && store.value()->SetString("TypeSongb.mp3", "Open") &&
                    store.value()->SetInt("Starb.mp3", 3);
    return ok ? 0 : 3;  // _exit: no destructor, no close, no checkpoint
  });
  ASSERT_EQ(status, 0);

  auto reopened = SqlitePreferenceStore::Open(path);
  ASSERT_TRUE(reopened) << reopened.error();
  EXPECT_EQ(reopened.value()->GetInt("PlayerCurrency", 250), 777);
  EXPECT_EQ(reopened.value()->GetString("TypeSongb.mp3"), "Open");
  EXPECT_EQ(reopened.value()->GetInt("Starb.mp3"), 3);
}

// A crash inside a batch keeps none of it; a batch that returned is on the disk whole.
TEST(SqlitePreferenceStoreTest, ABatchSurvivesACrashWholeOrNotAtAll) {
  TempFolder folder;
  const std::string path = folder / "preferences.db";
  const int status = RunInChildThatDiesAbruptly([&] {
    auto store = SqlitePreferenceStore::Open(path);
    if (!store) return 2;
    PreferenceStore& prefs = *store.value();
    // This finished batch is the baseline that the crash in the second one must leave alone:
    // TypeSong0.mp3 has to read Video afterwards, not Open.
    const Status kept = prefs.Batch([&] {
      for (int i = 0; i < 200; ++i) (void)prefs.SetString("TypeSong" + std::to_string(i) + ".mp3", "Video");
    });
    if (!kept) return 3;
    (void)prefs.Batch([&] {
      (void)prefs.SetInt("PlayerCurrency", 5);
      (void)prefs.SetString("TypeSong0.mp3", "Open");
      ::_exit(0);  // dies in the middle of the batch
    });
    // Reached only if the second batch returned, which the _exit inside it prevents, so a status
    // of 4 means its body did not run that far.
    return 4;
  });
  ASSERT_EQ(status, 0);

  auto reopened = SqlitePreferenceStore::Open(path);
  ASSERT_TRUE(reopened) << reopened.error();
  for (int i = 0; i < 200; ++i) EXPECT_EQ(reopened.value()->GetString("TypeSong" + std::to_string(i) + ".mp3"), "Video");
  EXPECT_FALSE(reopened.value()->HasKey("PlayerCurrency"));
}

TEST(SqlitePreferenceStoreTest, ASecondProcessSeesWhatTheFirstStoredAndClosed) {
  TempFolder folder;
  const std::string path = folder / "preferences.db";
  {
    // The enclosing scope closes this store before the fork, because a SQLite connection must not
    // be carried into a child process.
    auto store = SqlitePreferenceStore::Open(path);
    ASSERT_TRUE(store) << store.error();
    ASSERT_TRUE(store.value()->SetInt("TutorialSlash", 1));
    ASSERT_TRUE(store.value()->SetString("SongCurrentClick", "c.mp3"));
  }
  const int status = RunInChildThatDiesAbruptly([&] {
    auto store = SqlitePreferenceStore::Open(path);
    if (!store) return 2;
    return store.value()->GetInt("TutorialSlash") == 1 && store.value()->GetString("SongCurrentClick") == "c.mp3" ? 0
                                                                                                                  : 4;
  });
  EXPECT_EQ(status, 0);
}

// A real store with enough keys to span many pages, closed cleanly.
void MakeStoreWithKeys(const std::string& path, int count) {
  auto store = SqlitePreferenceStore::Open(path);
  ASSERT_TRUE(store) << store.error();
  for (int i = 0; i < count; ++i) ASSERT_TRUE(store.value()->SetString("key" + std::to_string(i), std::string(60, 'v')));
}

// Makes a sound SQLite database with a table called prefs, but with two plain integer columns, so
// the table's name alone must not be enough for a store to accept a file.
void MakeForeignDatabase(const std::string& path) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs(a INTEGER, b INTEGER); INSERT INTO prefs VALUES(1, 2);", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
}

// The range must lie inside the file, or the loop would write past the buffer; the assertion
// returns before anything is changed. XOR with the index gives 0xA5, 0xA4, 0xA7 and so on, so the
// damage is the same on every run.
void Overwrite(const std::string& path, std::size_t offset, std::size_t count) {
  std::string bytes = ReadWhole(path);
  ASSERT_GT(bytes.size(), offset + count);
  for (std::size_t i = 0; i < count; ++i) bytes[offset + i] = static_cast<char>(0xA5 ^ i);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The files a start kept aside, without their logs.
std::vector<std::string> KeptAside(const TempFolder& folder) {
  std::vector<std::string> aside;
  for (const auto& entry : fs::directory_iterator(folder.path()))
    if (entry.path().filename().string().starts_with("preferences.db.unreadable-") &&
        !entry.path().string().ends_with("-wal") && !entry.path().string().ends_with("-shm"))
      aside.push_back(entry.path().string());
  return aside;
}

TEST(SqlitePreferenceStoreTest, AnUnusableFileIsKeptAsideAndANewStoreKeepsWhatCouldBeRead) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
    bool partlyReadable;
  };
  const Case cases[] = {
      {"text", [](const std::string& p) { std::ofstream(p) << "these are not the preferences you are looking for"; },
       false},
      {"damaged pages",
       [](const std::string& p) {
         MakeStoreWithKeys(p, 400);
         // Damages bytes 12388 to 14387, all within the fourth 4096-byte block, so the file's
         // header and the other blocks stay intact.
         Overwrite(p, 3 * 4096 + 100, 2000);
       },
       true},
      {"broken header",
       [](const std::string& p) {
         MakeStoreWithKeys(p, 10);
         // A SQLite file begins with a 16-byte signature. Without it the file is not recognised as
         // a database, although its ten keys are still further in.
         Overwrite(p, 0, 16);
       },
       false},
      {"another program's database", MakeForeignDatabase, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const std::string path = folder / "preferences.db";
    c.make(path);
    // Taken before the open, because Open moves the old file away and puts a new one at the same
    // path.
    const std::string original = ReadWhole(path);

    ScopedLogCapture log;
    auto store = SqlitePreferenceStore::Open(path);
    ASSERT_TRUE(store) << store.error();
    int kept = 0;
    for (int i = 0; i < 400; ++i) {
      const std::optional<std::string> value = store.value()->GetString("key" + std::to_string(i));
      if (value) {
        EXPECT_EQ(*value, std::string(60, 'v')) << "key" << i;
        ++kept;
      }
    }
    if (c.partlyReadable) {
      EXPECT_GT(kept, 200) << "the keys on either side of the damaged page are kept";
      EXPECT_LT(kept, 400);
    } else {
      EXPECT_EQ(kept, 0);
    }
    // A damaged page may still yield a row or two that its checks let through.
    const int marked = store.value()->GetInt(PreferenceStore::kKeptAsideKey, -1);
    // The marker holds the number of values carried over. The default of -1 would fail here, so
    // the marker must be present even when that number is 0.
    EXPECT_GE(marked, kept);
    EXPECT_LE(marked, kept + 3);
    ASSERT_TRUE(store.value()->SetInt("PlayerCurrency", 90));

    ASSERT_EQ(log->Lines().size(), 1u);
    EXPECT_EQ(log->Lines()[0].level, LogLevel::Error);
    EXPECT_TRUE(log->ContainsSubstring("Preference store " + path + " could not be used"));
    EXPECT_TRUE(log->ContainsSubstring("with the " + std::to_string(marked) + " values that could still be read"));

    const std::vector<std::string> aside = KeptAside(folder);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadWhole(aside[0]), original) << "the old file is kept byte for byte";
    EXPECT_TRUE(log->ContainsSubstring(aside[0]));

    // Destroys the store inside the result, so the file is closed before it is opened again. The
    // second open must find the replacement file usable, with the new value and the marker still
    // in it.
    store.value().reset();
    auto reopened = SqlitePreferenceStore::Open(path);
    ASSERT_TRUE(reopened) << reopened.error();
    EXPECT_EQ(reopened.value()->GetInt("PlayerCurrency"), 90);
    EXPECT_EQ(reopened.value()->GetInt(PreferenceStore::kKeptAsideKey, -1), marked);
  }
}

TEST(SqlitePreferenceStoreTest, WritesToAHeldFileAreKeptAndStoredOnceItIsFree) {
  TempFolder folder;
  const std::string path = folder / "preferences.db";
  auto opened = SqlitePreferenceStore::Open(path);
  ASSERT_TRUE(opened) << opened.error();
  PreferenceStore& store = *opened.value();
  ASSERT_TRUE(store.SetInt("PlayerCurrency", 250));
  ASSERT_TRUE(store.SetInt("Music", 1));

  ScopedLogCapture log;
  HeldStoreFile held(path);
  ASSERT_TRUE(store.SetInt("PlayerCurrency", 100)) << "kept, so the purchase goes on";
  ASSERT_TRUE(store.Batch([&] {
    (void)store.SetInt("PlayerCurrency", 40);
    (void)store.SetInt("Stara.mp3", 3);
  }));
  ASSERT_TRUE(store.DeleteKey("Music"));
  // A batch that throws while other writes are waiting undoes only itself: the wallet returns to
  // the waiting 40, not to the 250 in the file.
  EXPECT_THROW((void)store.Batch([&] {
    (void)store.SetInt("PlayerCurrency", 0);
    throw std::runtime_error("interrupted");
  }),
               std::runtime_error);
  EXPECT_EQ(store.GetInt("PlayerCurrency"), 40) << "the wallet shown is the wallet spent";
  EXPECT_EQ(store.GetInt("Stara.mp3"), 3);
  EXPECT_FALSE(store.HasKey("Music"));
  EXPECT_EQ(held.Stored("PlayerCurrency"), 250) << "nothing reached the file";
  // StorePending reports what the setters do not: they succeed once a value is kept in memory,
  // while this fails as long as the file is locked.
  const Status retried = store.StorePending();
  EXPECT_FALSE(retried);
  EXPECT_NE(retried.error().find("locked"), std::string::npos) << retried.error();
  ASSERT_EQ(log->Lines().size(), 1u) << "the player's writes are logged once, not at every write";
  EXPECT_EQ(log->Lines()[0].level, LogLevel::Error);
  EXPECT_NE(log->Lines()[0].text.find("cannot store PlayerCurrency now"), std::string::npos) << log->Lines()[0].text;

  held.Release();
  // Writing an unrelated key is enough to store the rest: PlayerCurrency goes from 250 to 40 in
  // the file, and StorePending then has nothing left to fail on.
  ASSERT_TRUE(store.SetInt("Sound", 1)) << "the next write stores everything kept";
  EXPECT_EQ(held.Stored("PlayerCurrency"), 40);
  EXPECT_TRUE(log->ContainsSubstring("the writes kept in memory are stored now"));
  EXPECT_TRUE(store.StorePending());

  // Ends the object that the reference above names, so that reference must not be used below; the
  // values now have to come from the file.
  opened.value().reset();
  auto reopened = SqlitePreferenceStore::Open(path);
  ASSERT_TRUE(reopened) << reopened.error();
  EXPECT_EQ(reopened.value()->GetInt("PlayerCurrency"), 40);
  EXPECT_EQ(reopened.value()->GetInt("Stara.mp3"), 3);
  EXPECT_EQ(reopened.value()->GetInt("Sound"), 1);
  EXPECT_FALSE(reopened.value()->HasKey("Music"));
}

TEST(SqlitePreferenceStoreTest, AnEraseKeptInMemoryReachesTheFileBeforeTheWritesAfterIt) {
  TempFolder folder;
  const std::string path = folder / "preferences.db";
  auto opened = SqlitePreferenceStore::Open(path);
  ASSERT_TRUE(opened) << opened.error();
  PreferenceStore& store = *opened.value();
  ASSERT_TRUE(store.SetInt("TutorialSlash", 1));
  {
    ScopedLogCapture quiet;
    HeldStoreFile held(path);
    // The erase is still waiting when FirstTime is written. Storing the two the other way round
    // would wipe FirstTime, and losing the erase would leave TutorialSlash in the file.
    ASSERT_TRUE(store.DeleteAll());
    ASSERT_TRUE(store.SetInt("FirstTime", 1));
    held.Release();
    EXPECT_TRUE(store.StorePending());
  }
  opened.value().reset();
  auto reopened = SqlitePreferenceStore::Open(path);
  ASSERT_TRUE(reopened) << reopened.error();
  EXPECT_FALSE(reopened.value()->HasKey("TutorialSlash"));
  EXPECT_EQ(reopened.value()->GetInt("FirstTime"), 1);
}

TEST(SqlitePreferenceStoreTest, AnEmptyFileIsAnEmptyStoreNotADamagedOne) {
  TempFolder folder;
  // SQLite itself treats a zero-length file as a new, empty database, so Open must not log it as
  // unusable.
  const std::string path = folder.Write("preferences.db", "");
  ScopedLogCapture log;
  auto store = SqlitePreferenceStore::Open(path);
  ASSERT_TRUE(store) << store.error();
  EXPECT_TRUE(log->Lines().empty());
  EXPECT_TRUE(store.value()->SetInt("a", 1));
}

TEST(SqlitePreferenceStoreTest, NoStoreWithoutAWritableFolder) {
  TempFolder folder;
  // The parent folder is absent and Open must fail instead of creating it. The error has to name
  // the full path, so the log tells which file was meant.
  auto store = SqlitePreferenceStore::Open(folder / "missing/preferences.db");
  ASSERT_FALSE(store);
  EXPECT_NE(store.error().find(folder / "missing/preferences.db"), std::string::npos) << store.error();
}

}  // namespace
}  // namespace trilane
