// The game's writers, killed with SIGKILL at random moments of their writes. After every
// kill the next start must read each piece of the player's data whole: its old content or
// its new one, never a mix, never an empty file, never a temporary file in its place; and
// on a sample of the kills the whole game boots to its home screen over what was left.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

#include "engine/Random.h"
#include "tests/crash/KillAtRandom.h"
#include "tests/crash/PlayerDataFolder.h"
#include "tests/support/Command.h"
#include "tests/support/TempFolder.h"

namespace trilane::crash {
namespace {

using Piece = PlayerDataFolder::Piece;
constexpr int kKillsPerWriter = 200;
// Kills between two boots of the whole game. A boot costs ten times as much in the
// AddressSanitizer build, which looks for memory faults rather than for more samples.
#ifdef __SANITIZE_ADDRESS__
constexpr int kBootEvery = 50;
#else
constexpr int kBootEvery = 10;
#endif

struct Writer {
  const char* name;
  std::vector<Piece> pieces;  // in the order the writer writes them
  uint64_t seed;
  PlayerDataFolder::StoreFile storeFile = PlayerDataFolder::StoreFile::kFree;
};

const Writer kWriters[] = {
    {"PreferenceWrites", {PlayerDataFolder::kWallet, PlayerDataFolder::kUnlocks}, 11},
    // The writes a held store kept in memory, stored together once it is free again.
    {"RetriedPreferenceWrites",
     {PlayerDataFolder::kWallet, PlayerDataFolder::kUnlocks},
     17,
     PlayerDataFolder::StoreFile::kHeldThenFreed},
    {"SaveRecord", {PlayerDataFolder::kSaveRecord}, 12},
    {"SongList", {PlayerDataFolder::kSongList}, 13},
    {"DownloadLanding", {PlayerDataFolder::kDownload}, 14},
    {"ReminderSchedule", {PlayerDataFolder::kReminders}, 16},
    {"WholeSession",
     {PlayerDataFolder::kWallet, PlayerDataFolder::kUnlocks, PlayerDataFolder::kSaveRecord,
      PlayerDataFolder::kSongList, PlayerDataFolder::kDownload, PlayerDataFolder::kReminders},
     15},
};

void PrintTo(const Writer& writer, std::ostream* out) { *out << writer.name; }

const std::vector<Piece> kEverything(kWriters[6].pieces);

// What the kills left, piece by piece: the old content, the new one, or (a download and the
// reminders only) nothing, since their writers remove the old before they write the new.
struct Tally {
  int kills = 0;
  int beforeTheEnd = 0;  // kills that came while the child was still writing
  int boots = 0;         // kills after which the whole game started
  std::vector<int> old = std::vector<int>(PlayerDataFolder::kPieces);
  std::vector<int> fresh = std::vector<int>(PlayerDataFolder::kPieces);
};

class KillTest : public ::testing::TestWithParam<Writer> {
 protected:
  test_support::TempFolder folder;
  test_support::TempFolder runs;
  PlayerDataFolder data{folder.path()};

  // The game itself starts over the folder, through its boot to the home screen, by the
  // scripted player; the content server is away, as it may be after a crash.
  void BootToTheHomeScreen() const {
    const std::string script = runs.Write("boot.txt", "until HomePanel\nquit\n");
    const auto boot = test_support::RunCommand("'" TRILANE_BIN_DIR "/trilane' --headless --script '" + script +
                                               "' --data-dir '" + folder.path() +
                                               "' --content-url http://127.0.0.1:9/ --log '" + (runs / "log") + "'");
    EXPECT_EQ(boot.exitCode, 0) << boot.out << test_support::ReadWhole(runs / "log");
    EXPECT_NE(boot.out.find("ok 1 until HomePanel"), std::string::npos) << boot.out;
  }

  [[nodiscard]] bool Writes(Piece piece) const {
    const auto& pieces = GetParam().pieces;
    return std::find(pieces.begin(), pieces.end(), piece) != pieces.end();
  }

  // One kill's outcome against what was on disk before it.
  void Check(const std::vector<int>& before, const std::vector<int>& after, int generation, bool killed,
             Tally& tally) const {
    bool laterPieceNew = false;
    for (auto piece = GetParam().pieces.rbegin(); piece != GetParam().pieces.rend(); ++piece) {
      const int now = after[*piece];
      const bool isNew = now == generation;
      const bool mayVanish = *piece == PlayerDataFolder::kDownload || *piece == PlayerDataFolder::kReminders;
      const bool vanished = mayVanish && now == PlayerDataFolder::kAbsent;
      EXPECT_TRUE(isNew || now == before[*piece] || vanished) << "piece " << *piece << " reads generation " << now;
      EXPECT_TRUE(isNew || !laterPieceNew) << "piece " << *piece << " is old but a later write landed";
      EXPECT_TRUE(isNew || killed) << "a writer that finished left piece " << *piece << " old";
      laterPieceNew = laterPieceNew || isNew;
      (isNew ? tally.fresh : tally.old)[*piece] += 1;
    }
    for (int piece = 0; piece < PlayerDataFolder::kPieces; ++piece)
      if (!Writes(static_cast<Piece>(piece))) {
        EXPECT_EQ(after[piece], before[piece]) << "untouched piece " << piece;
      }
  }
};

TEST_P(KillTest, EveryPieceIsOldOrNewAfterEveryKill) {
  const Writer& writer = GetParam();
  // Generation 0 of everything, then the time one write of this writer takes.
  (void)KillAtRandom::Measure([&] { return data.Write(kEverything, 0).ok(); });
  const auto span = KillAtRandom::Measure([&] { return data.Write(writer.pieces, 1, writer.storeFile).ok(); });
  Result<std::vector<int>> known = data.Read();
  ASSERT_TRUE(known) << known.error();

  Random random(writer.seed);
  Tally tally;
  const int spanMicros = static_cast<int>(span.count() * 11 / 10) + 1;
  for (int kill = 0; kill < kKillsPerWriter; ++kill) {
    const int generation = kill + 2;
    const std::chrono::microseconds delay(random.Range(0, spanMicros));
    const KillAtRandom::Outcome outcome =
        KillAtRandom::Run([&] { return data.Write(writer.pieces, generation, writer.storeFile).ok(); }, delay);
    ASSERT_FALSE(outcome.failed) << "the write failed on its own at generation " << generation;
    Result<std::vector<int>> read = data.Read();
    ASSERT_TRUE(read) << "after a kill " << delay.count() << " us into generation " << generation << ": "
                      << read.error();
    SCOPED_TRACE("kill " + std::to_string(delay.count()) + " us into generation " + std::to_string(generation));
    Check(known.value(), read.value(), generation, outcome.killed, tally);
    if (kill % kBootEvery == 0) {
      BootToTheHomeScreen();
      Result<std::vector<int>> afterBoot = data.Read();
      ASSERT_TRUE(afterBoot) << "after the boot: " << afterBoot.error();
      EXPECT_EQ(afterBoot.value(), read.value()) << "the boot changed the player's data";
      ++tally.boots;
    }
    ++tally.kills;
    tally.beforeTheEnd += outcome.killed ? 1 : 0;
    known = std::move(read);
  }

  std::cout << writer.name << ": " << tally.kills << " kills over " << span.count() << " us writes, "
            << tally.beforeTheEnd << " before the writer finished, " << tally.boots << " booted to the home screen;";
  for (const Piece piece : writer.pieces) {
    std::cout << " piece " << piece << " old " << tally.old[piece] << " new " << tally.fresh[piece] << ";";
    // Kills that land both before and after a piece's write show that they cover it.
    EXPECT_GT(tally.old[piece], 0) << "no kill came before piece " << piece << " was written";
    EXPECT_GT(tally.fresh[piece], 0) << "no kill came after piece " << piece << " was written";
  }
  std::cout << "\n";

  // The next whole write clears what the killed writers left behind.
  const int last = kKillsPerWriter + 2;
  (void)KillAtRandom::Measure([&] { return data.Write(writer.pieces, last, writer.storeFile).ok(); });
  Result<std::vector<int>> final = data.Read();
  ASSERT_TRUE(final) << final.error();
  for (const Piece piece : writer.pieces) EXPECT_EQ(final.value()[piece], last);
  EXPECT_EQ(data.TemporaryFiles(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Writers, KillTest, ::testing::ValuesIn(kWriters),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace trilane::crash
