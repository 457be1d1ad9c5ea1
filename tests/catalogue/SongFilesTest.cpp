/*
 * Tests one song's record and its files on disk: the file names derived from its path, the
 * download checks, loading a chart, and the type, stars and last click kept in the preferences.
 * The game mode flag decides which chart a record looks at, and GetNote() puts the loaded notes
 * into the static CurrentNote. Both are shared by the whole program, so the fixture resets them
 * around each test. The last tests cover WriteFileText(), which replaces existing files only.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/ConstraintsProperty.h"
#include "core/ItemGame.h"
#include "engine/Log.h"
#include "tests/support/CoreFixture.h"

namespace trilane {
namespace {

using test_support::ReadWhole;

class SongFilesTest : public CoreFixture {
 protected:
  // Also run by TearDown(), so neither a loaded chart nor the mode leaks into the next test.
  void SetUp() override {
    ConstraintsProperty::CurrentNote.reset();
    ConstraintsProperty::isSlashGame = false;
  }
  void TearDown() override { SetUp(); }

  // An official song as the catalogue prepares it.
  static ItemGame OfficialSong(const std::string& path) {
    // The arguments are path, name, price, type, theme and whether the song is a local one.
    ItemGame song(path, "Song", 0, "Open", 1, false);
    song.SetPathDefine();
    song.SetPathJsonAndData();
    return song;
  }

  // Ends in a slash, so a file name can be appended directly.
  std::string SongFolder() const { return folder / "Song/"; }
  void WriteSongFile(const std::string& name, const std::string& text) const { folder.Write("Song/" + name, text); }
};

// Slash mode's chart bears the song's own name, and the Archer chart sits beside it with "Archer"
// in front.
TEST_F(SongFilesTest, FileNamesComeFromThePathWithoutItsExtension) {
  const ItemGame song = OfficialSong("X.mp3");
  EXPECT_EQ(song.pathDefine, "X");
  EXPECT_EQ(song.pathMp3, SongFolder() + "X.mp3");
  EXPECT_EQ(song.pathJson, SongFolder() + "X.json");
  EXPECT_EQ(song.pathJsonArcher, SongFolder() + "ArcherX.json");
}

// CheckDownloadSong() is already content with the audio and X.json although the mode is Archer;
// only CheckDownloadData() asks for the chart of the mode.
TEST_F(SongFilesTest, DownloadChecksLookForTheAudioAndTheChartOfTheCurrentMode) {
  const ItemGame song = OfficialSong("X.mp3");
  EXPECT_FALSE(song.CheckDownloadSong());
  WriteSongFile("X.mp3", "audio");
  WriteSongFile("X.json", R"({"noteDatas":[]})");
  EXPECT_TRUE(song.CheckDownloadSong());

  // Nothing on disk changes between these two checks, so the record must look at the mode at the
  // time of the call.
  ConstraintsProperty::isSlashGame = true;
  EXPECT_TRUE(song.CheckDownloadData());
  ConstraintsProperty::isSlashGame = false;
  EXPECT_FALSE(song.CheckDownloadData()) << "Archer needs its own chart";
  WriteSongFile("ArcherX.json", R"({"noteDatas":[]})");
  EXPECT_TRUE(song.CheckDownloadData());
}

// The two charts differ in length and times, so the result shows which one was read. The Archer
// notes stand at 3.0 and then 2.0, so a loader that sorted them would put 2.0 first.
TEST_F(SongFilesTest, GetNoteLoadsTheChartOfTheCurrentModeIntoAFreshList) {
  const ItemGame song = OfficialSong("X.mp3");
  WriteSongFile("X.json", R"({"noteDatas":[{"timeAppear":1.0}]})");
  WriteSongFile("ArcherX.json", R"({"noteDatas":[{"timeAppear":3.0},{"timeAppear":2.0}]})");
  ScopedLogCapture log;

  ASSERT_TRUE(song.GetNote().ok());
  // Holding the earlier list keeps it alive, so the comparison below can't be fooled by a new list
  // at the same address.
  const auto first = ConstraintsProperty::CurrentNote;
  ASSERT_TRUE(first);
  ASSERT_EQ(first->size(), 2u);
  EXPECT_EQ((*first)[0].timeAppear, 3.0f) << "Archer chart, in file order";
  EXPECT_TRUE(log->Contains("Total Note 2"));

  ASSERT_TRUE(song.GetNote().ok());
  EXPECT_NE(ConstraintsProperty::CurrentNote, first);
  EXPECT_EQ(first->size(), 2u) << "the earlier list is left as it was";

  ConstraintsProperty::isSlashGame = true;
  ASSERT_TRUE(song.GetNote().ok());
  ASSERT_EQ(ConstraintsProperty::CurrentNote->size(), 1u);
  EXPECT_EQ((*ConstraintsProperty::CurrentNote)[0].timeAppear, 1.0f);
}

// Whether the file is absent or broken, the caller gets an error and CurrentNote still points to
// the very same list as before.
TEST_F(SongFilesTest, GetNoteReportsAMissingOrBrokenChartAndKeepsTheCurrentOne) {
  const ItemGame song = OfficialSong("X.mp3");
  ConstraintsProperty::isSlashGame = true;
  WriteSongFile("X.json", R"({"noteDatas":[{"timeAppear":1.0}]})");
  ASSERT_TRUE(song.GetNote().ok());
  const auto loaded = ConstraintsProperty::CurrentNote;

  ConstraintsProperty::isSlashGame = false;  // no Archer chart on disk
  ScopedLogCapture log;
  Status missing = song.GetNote();
  EXPECT_FALSE(missing.ok());
  EXPECT_EQ(ConstraintsProperty::CurrentNote, loaded);

  // The text stops after a comma. Its first note is complete, but a partly read chart must not
  // replace the current one.
  WriteSongFile("ArcherX.json", R"({"noteDatas":[{"timeAppear":1.0},)");
  Status broken = song.GetNote();
  EXPECT_FALSE(broken.ok());
  EXPECT_NE(broken.error().find("ArcherX.json"), std::string::npos) << broken.error();
  EXPECT_EQ(ConstraintsProperty::CurrentNote, loaded);
  EXPECT_EQ(log->Lines().size(), 2u) << "one line per failure";
  EXPECT_FALSE(log->ContainsSubstring("Total Note"));
}

// The type is stored under "TypeSong" plus the path. Building a record writes nothing; SetType()
// does, and from then on a record built as "Video" reports "Open".
TEST_F(SongFilesTest, AnUnlockIsStoredAndGovernsLaterRecordsOfTheSong) {
  ItemGame song("v.mp3", "V", 0, "Video", 2, false);
  EXPECT_FALSE(prefs.HasKey("TypeSongv.mp3"));
  song.SetType("Open");
  EXPECT_EQ(song.GetType(), "Open");
  EXPECT_EQ(prefs.GetString("TypeSongv.mp3"), "Open");
  EXPECT_EQ(ItemGame("v.mp3", "V", 0, "Video", 2, false).GetType(), "Open");
}

// SetStar() works on a const record because the value goes to the preferences, under "Star" plus
// the path. A song without an entry has 0 stars.
TEST_F(SongFilesTest, StarsAreKeptPerPath) {
  const ItemGame a = OfficialSong("a.mp3");
  const ItemGame b = OfficialSong("b.mp3");
  EXPECT_EQ(a.GetStar(), 0);
  a.SetStar(2);
  EXPECT_EQ(a.GetStar(), 2);
  EXPECT_EQ(prefs.GetInt("Stara.mp3"), 2);
  EXPECT_EQ(b.GetStar(), 0);
}

TEST_F(SongFilesTest, TheLastClickedSongIsNoneUntilOneIsClicked) {
  EXPECT_EQ(ItemGame::GetCurrentClick(), std::nullopt);
  OfficialSong("b.mp3").SetCurrentClick();
  EXPECT_EQ(ItemGame().GetCurrentClick(), "b.mp3") << "any record answers the same";
}

// The old text is the longer one, so writing over it without cutting the file would leave a tail
// behind.
TEST_F(SongFilesTest, WriteFileTextReplacesAnExistingFileWhole) {
  const std::string path = folder.Write("Data/localsong.json", "old text that is longer than the new one");
  ASSERT_TRUE(ConstraintsProperty::WriteFileText(path, "{\"songs\":[]}"));
  EXPECT_EQ(ReadWhole(path), "{\"songs\":[]}");
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder / "Data")) ++entries;
  EXPECT_EQ(entries, 1u) << "no temporary file left beside it";
}

// A missing target is not created, so a caller has to make the file before its first write. The
// error names the path.
TEST_F(SongFilesTest, WriteFileTextOnAMissingFileIsAnErrorAndCreatesNothing) {
  const std::string path = folder / "Data/localsong.json";
  Status written = ConstraintsProperty::WriteFileText(path, "{}");
  EXPECT_FALSE(written.ok());
  EXPECT_NE(written.error().find(path), std::string::npos) << written.error();
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace trilane
