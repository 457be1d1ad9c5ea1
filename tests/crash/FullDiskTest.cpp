// The player's data on a disk with no room left, and in a folder that cannot be written:
// every file writer fails with its log line and keeps the old file, the preferences keep
// their writes in memory until there is room again, and the game goes on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "tests/crash/PlayerDataFolder.h"
#include "tests/crash/SmallDataFolder.h"
#include "tests/support/Command.h"

namespace trilane::crash {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;
namespace fs = std::filesystem;

const std::vector<PlayerDataFolder::Piece> kEverything = {
    PlayerDataFolder::kWallet,   PlayerDataFolder::kUnlocks,  PlayerDataFolder::kSaveRecord,
    PlayerDataFolder::kSongList, PlayerDataFolder::kDownload, PlayerDataFolder::kReminders};

// Every file of the folder with its bytes.
std::map<std::string, std::string> Contents(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files[entry.path().string()] = test_support::ReadWhole(entry.path().string());
  return files;
}

// Files a start kept aside as unreadable.
std::vector<std::string> Unreadable(const std::string& folder) {
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.path().string().find(".unreadable") != std::string::npos) found.push_back(entry.path().string());
  return found;
}

TEST(FullDiskTest, EveryWriterFailsWithItsLineOrKeepsItsWritesAndTheOldDataStays) {
  SmallDataFolder disk;
  PlayerDataFolder data(disk.path());
  ASSERT_TRUE(data.Write(kEverything, 1));
  ASSERT_TRUE(data.Start());

  const struct {
    PlayerDataFolder::Piece piece;
    const char* line;
  } writers[] = {
      {PlayerDataFolder::kSaveRecord, "[SaveData] Exception: UserData"},
      {PlayerDataFolder::kSongList, "The local song list was not saved"},
      {PlayerDataFolder::kDownload, "cannot write"},
      {PlayerDataFolder::kReminders, "Cannot keep the reminder schedule"},
  };
  for (const auto& writer : writers) {
    disk.Fill();  // again: a download gives back the room of the old file it deletes
    const Status written = data.Write({writer.piece}, 2);
    EXPECT_FALSE(written) << "piece " << writer.piece << " was written on a full disk";
    EXPECT_THAT(written.error(), HasSubstr(writer.line)) << "piece " << writer.piece;
  }
  // The preferences keep what the disk cannot take in memory, and the game reads it there.
  disk.Fill();
  ASSERT_TRUE(data.Write({PlayerDataFolder::kWallet, PlayerDataFolder::kUnlocks}, 2));
  // A download deletes the song's old file before it fetches the new one: the file is gone
  // until the next download, which fetches it again.
  // (The running game's reminders are the cancelled schedule it could not write.)
  const std::vector<int> running = {2, 2, 1, 1, PlayerDataFolder::kAbsent};
  Result<std::vector<int>> read = data.Read();
  ASSERT_TRUE(read) << "the running game: " << read.error();
  for (int piece = 0; piece < PlayerDataFolder::kReminders; ++piece) EXPECT_EQ(read.value()[piece], running[piece]);
  data.Stop();  // the game ends with the disk still full: what was kept in memory is gone

  // A start on the full disk may fail, but it must leave every file where it is.
  read = data.Read();
  if (!read) {
    EXPECT_THAT(read.error(), HasSubstr("the next start fails: cannot open the preference store"));
  }
  EXPECT_EQ(Unreadable(disk.path()), std::vector<std::string>{});

  disk.Free();
  const std::vector<int> kept = {1, 1, 1, 1, PlayerDataFolder::kAbsent, 1};
  read = data.Read();
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(read.value(), kept);

  // Room again while the game runs: the next preference write stores what was kept too.
  ASSERT_TRUE(data.Start());
  disk.Fill();
  ASSERT_TRUE(data.Write({PlayerDataFolder::kUnlocks}, 4));
  disk.Free();
  ASSERT_TRUE(data.Write({PlayerDataFolder::kWallet}, 4));
  data.Stop();
  read = data.Read();
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(read.value(), (std::vector<int>{4, 4, 1, 1, PlayerDataFolder::kAbsent, 1}));

  ASSERT_TRUE(data.Write(kEverything, 3));
  read = data.Read();
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(read.value(), std::vector<int>(PlayerDataFolder::kPieces, 3));
  EXPECT_EQ(data.TemporaryFiles(), std::vector<std::string>{});
}

TEST(FullDiskTest, AFolderThatCannotBeWrittenIsOneClearMessageAtStart) {
  SmallDataFolder disk;
  PlayerDataFolder data(disk.path());
  ASSERT_TRUE(data.Write(kEverything, 1));
  const auto before = Contents(disk.path());
  if (!disk.MakeReadOnly()) GTEST_SKIP() << "this process can neither mount nor be refused a write";

  const auto run = test_support::RunCommand("'" TRILANE_BIN_DIR "/trilane' --headless --frames 1 --data-dir '" +
                                            disk.path() + "'");
  EXPECT_NE(run.exitCode, 0);
  EXPECT_THAT(run.err, StartsWith("trilane: The data folder " + disk.path() + " cannot be written ("));
  EXPECT_THAT(run.err, EndsWith("), so nothing you play could be kept: choose another one with --data-dir\n"));
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_EQ(Contents(disk.path()), before);
}

}  // namespace
}  // namespace trilane::crash
