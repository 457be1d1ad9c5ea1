// A start over a damaged preference store and a damaged save file, killed with SIGKILL at
// random moments while it keeps them aside and writes their replacements. After every kill
// the next start finds each damaged file whole under one of its names, what could still be
// read of the store in the store, the player not yet told, and no half-built store.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>

#include "backends/desktop/DesktopPlatform.h"
#include "content/CoreData.h"
#include "content/PlayerData.h"
#include "core/Facilities.h"
#include "core/StringUtility.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "platform/PreferenceStore.h"
#include "tests/crash/GameStorage.h"
#include "tests/crash/KillAtRandom.h"
#include "tests/support/DamagedStore.h"
#include "tests/support/TempFolder.h"

namespace trilane::crash {
namespace {

namespace fs = std::filesystem;
using test_support::ReadWhole;
constexpr int kKills = 120;

SongsNotes NewCharts() {
  SongsNotes songs;
  for (int n = 0; n < 300; ++n) songs["/storage/emulated/0/Music/New.mp3"].push_back(NoteData{1.5f + n * 0.25f});
  return songs;
}

// A start, then the first play of a local song: the save record is loaded and the chart
// made for the song is saved at the next pause. Returns the record the start read.
std::unique_ptr<SongsNotes> StartAndSave(const std::string& folder, bool save) {
  ScopedLogCapture quiet;
  GameStorage started(folder);
  if (!started.error().empty()) return nullptr;
  World world;
  world.Build([&] { world.CreateObject("CoreData")->AddComponent<CoreData>(); });
  PlayerData* record = CoreData::GetPlayerData();
  if (!record) return nullptr;
  auto read = std::make_unique<SongsNotes>(record->GetSongsNotes());
  if (save) {
    record->GetSongsNotes() = NewCharts();
    world.SendApplicationPause(true);
  }
  return read;
}

std::vector<std::string> Named(const std::string& folder, const std::string& part) {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(folder))
    if (const std::string name = entry.path().filename().string(); name.find(part) != std::string::npos &&
                                                                    !name.ends_with("-wal") && !name.ends_with("-shm"))
      found.push_back(entry.path().string());
  return found;
}

class DamagedFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::TempFolder maker;
    test_support::MakeDamagedStore(maker / "preferences.db");
    damagedStore_ = ReadWhole(maker / "preferences.db");
    const std::string whole = NrbfSerializer().Serialize(NewCharts()).value();
    damagedSave_ = whole.substr(0, whole.size() / 2);
  }

  // The folder as a player's phone has it before the start: both files damaged.
  void Damage() const {
    for (const auto& entry : fs::directory_iterator(folder_.path())) fs::remove_all(entry.path());
    folder_.Write("preferences.db", damagedStore_);
    folder_.Write("UserData.data", damagedSave_);
  }

  // The next start, left alone, over what the kill left.
  void CheckTheNextStart() const {
    const std::unique_ptr<SongsNotes> read = StartAndSave(folder_.path(), false);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->empty() || *read == NewCharts()) << "the save record is neither empty nor the new one";
    {
      ScopedLogCapture quiet;
      GameStorage started(folder_.path());
      ASSERT_EQ(started.error(), "");
      EXPECT_EQ(Prefs().GetInt(StringUtility::PlayerPerfabsKeyCurrency, -1), test_support::kDamagedStoreWallet);
      EXPECT_EQ(Prefs().GetInt(StringUtility::PlayerPerfabsKeyFirstTime, -1), 1);
      EXPECT_TRUE(Prefs().HasKey(PreferenceStore::kKeptAsideKey)) << "the player is still to be told";
    }
    const std::vector<std::string> stores = Named(folder_.path(), "preferences.db.unreadable-");
    EXPECT_FALSE(stores.empty()) << "the damaged store is gone";
    for (const std::string& aside : stores) EXPECT_EQ(ReadWhole(aside), damagedStore_) << aside;
    EXPECT_EQ(ReadWhole(folder_ / "UserData.data.unreadable"), damagedSave_);
    EXPECT_EQ(Named(folder_.path(), ".tmp-replacement"), std::vector<std::string>{});
  }

  test_support::TempFolder folder_;
  std::string damagedStore_;
  std::string damagedSave_;
};

TEST_F(DamagedFiles, AreKeptWholeUnderOneOfTheirNamesThroughKillsAtAnyMoment) {
  std::chrono::microseconds span(0);
  for (int run = 0; run < 3; ++run) {
    Damage();
    const auto start = std::chrono::steady_clock::now();
    ASSERT_NE(StartAndSave(folder_.path(), true), nullptr);
    span = std::max(span, std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start));
  }

  Random random(18);
  int storeReplaced = 0;
  int saveReplaced = 0;
  int finished = 0;
  const int spanMicros = static_cast<int>(span.count() * 3 / 2) + 1;
  for (int kill = 0; kill < kKills; ++kill) {
    Damage();
    const std::chrono::microseconds delay(random.Range(0, spanMicros));
    const KillAtRandom::Outcome outcome =
        KillAtRandom::Run([&] { return StartAndSave(folder_.path(), true) != nullptr; }, delay);
    ASSERT_FALSE(outcome.failed) << "the start failed on its own";
    storeReplaced += ReadWhole(folder_ / "preferences.db") != damagedStore_ ? 1 : 0;
    saveReplaced += ReadWhole(folder_ / "UserData.data") != damagedSave_ ? 1 : 0;
    finished += outcome.killed ? 0 : 1;
    SCOPED_TRACE("kill " + std::to_string(delay.count()) + " us into the start");
    CheckTheNextStart();
    if (HasFatalFailure()) return;
  }
  std::cout << "DamagedFiles: " << kKills << " kills over " << span.count() << " us starts; the store was replaced by "
            << storeReplaced << ", the save file by " << saveReplaced << ", " << finished << " starts finished\n";
  // Kills before and after each replacement show that they cover both.
  EXPECT_GT(storeReplaced, 0);
  EXPECT_LT(storeReplaced, kKills);
  EXPECT_GT(saveReplaced, 0);
  EXPECT_LT(saveReplaced, kKills);

  // The next whole save clears what the killed writers left behind.
  ASSERT_NE(StartAndSave(folder_.path(), true), nullptr);
  EXPECT_EQ(Named(folder_.path(), ".tmp-"), std::vector<std::string>{});
}

}  // namespace
}  // namespace trilane::crash
