// Imports played through the scripted player: the question, the progress bar, the song
// list file, the save record, the mode choice, and files that cannot be played.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "backends/desktop/DesktopPlatform.h"
#include "backends/store/SqlitePreferenceStore.h"
#include "platform/AudioDecoder.h"
#include "tests/import/ImportFixture.h"

namespace trilane {
namespace {

namespace fs = std::filesystem;
using test_support::BeatMp3;
using test_support::ImportScripts;
using test_support::ReadWhole;

// Plays imports through the scripted game and checks what they leave behind: the run's output and
// log, the JSON song list, and the preference and save files. A test first writes MP3 files into
// the music folder, where the browser finds them, then Browse runs its steps and expectations up
// to quit. The data files are read only after that run has ended. SetUp has already played the
// tutorial into the same data folder, so a later game_.Run continues from what was saved.
constexpr int kThemes = 6;  // the fog colours of the game's data

// Taps the browser's only row, says yes, and waits for the import to end.
std::string ImportTheOnlyFile(const std::string& pictures = "") {
  std::string script = "until ifSearch 20\ntap \"FileSelectorV2Script/Cell 0\"\nuntil ConfirmImport 2\n";
  if (!pictures.empty()) script += "screenshot " + pictures + "/question.png\n";
  script += "tap btnConfirmYesOnClick\nuntil ProcessBarScript 2\nwait 0.2\n";
  if (!pictures.empty()) script += "screenshot " + pictures + "/progress.png\n";
  return script + "gone ProcessBarScript 120\n";
}

class ImportScriptsTest : public ImportScripts {
 protected:
  // The newest song is the last entry in the file, even though the home screen shows it ahead of
  // the official ones. A list without a songs key makes at() throw.
  [[nodiscard]] nlohmann::json LastLocalSong() const {
    const nlohmann::json list = nlohmann::json::parse(LocalSongList());
    return list.at("songs").back();
  }
  [[nodiscard]] int Pref(const std::string& key) const {
    // -1 stands for a store that would not open and 0 for an absent key, so a check for 0 also
    // proves that the store was readable.
    auto store = SqlitePreferenceStore::Open(game_.data() / DesktopPlatform::kPreferenceFileName);
    return store ? store.value()->GetInt(key, 0) : -1;
  }
  // The save record as text (trilane-save dump).
  [[nodiscard]] std::string SaveRecord() const {
    const std::string out = game_.data() / "save.json";
    // Single quotes keep the shell from splitting a path at spaces. A dump that fails returns an
    // empty string, which the search for the song's path in the first test would reject.
    const std::string command = std::string(TRILANE_BIN_DIR) + "/trilane-save dump '" + (game_.data() / "UserData.data") +
                                "' > '" + out + "'";
    if (std::system(command.c_str()) != 0) return "";
    return ReadWhole(out);
  }
};

TEST_F(ImportScriptsTest, AnImportedSongIsListedFirstOpensTheModeChoiceAndPlaysItsSavedChartNextTime) {
  // The hyphen, underscore and comma of the file name each turn into a space in the title, and the
  // extension goes: Best-of_2020,live.mp3 becomes Best of 2020 live.
  const std::string path = music_.Write("Best-of_2020,live.mp3", BeatMp3(200));
  auto run = Browse(ImportTheOnlyFile() + R"(until ChoseTypePanel 5
expect-text ChoseTypePanel/SongName "Best of 2020 live"
expect-text "HomePanel/Cell 1/Name" "Best of 2020 live"
expect-not TopBar
)");
  ASSERT_EQ(run.exitCode, 0) << run.out << run.log;
  EXPECT_NE(run.log.find("[MakeNoteAndSave] Best of 2020 live => Start"), std::string::npos) << run.log;
  EXPECT_EQ(run.out.find("SUCCESSFULLY"), std::string::npos);  // (the text is shown, never printed)

  const nlohmann::json song = LastLocalSong();
  EXPECT_EQ(song.at("path"), path);
  EXPECT_EQ(song.at("name"), "Best of 2020 live");
  EXPECT_EQ(song.at("isLocalSong"), true);
  EXPECT_EQ(song.at("pathMp3"), path);
  EXPECT_EQ(song.at("currency"), 0);
  EXPECT_GE(song.at("theme").get<int>(), 1);
  EXPECT_LE(song.at("theme").get<int>(), kThemes);
  EXPECT_EQ(Pref("UploadSong"), 1);
  const std::string saved = SaveRecord();
  EXPECT_NE(saved.find(path), std::string::npos) << "the chart is kept under the song's path:\n" << saved;

  // A new run on the same data folder, so the title and the chart have to come from disk. The
  // different log line and the unchanged save record show that the chart was reused.
  run = game_.Run(R"(until HomePanel 20
expect-text "Cell 1/Name" "Best of 2020 live"
tap "Cell 1/OnBtnPlay"
until ChoseTypePanel 30
tap Slash
until TapPanel 20
quit
)");
  ASSERT_EQ(run.exitCode, 0) << run.out << run.log;
  EXPECT_NE(run.log.find("[MakeNoteAndSave] processed this file!"), std::string::npos) << run.log;
  EXPECT_EQ(SaveRecord(), saved) << "the same chart, not a new one";
}

TEST_F(ImportScriptsTest, TheQuestionTheBarTheSuccessAndASecondOpeningWithoutTheImportedFile) {
  music_.Write("Best-of_2020,live.mp3", BeatMp3(200));
  const std::string pictures = std::getenv("TRILANE_PICTURES") ? std::getenv("TRILANE_PICTURES") : music_.path();
  // The tap at 540 300 lands while the bar is up and must not bring the question back. The second
  // opening passes through an ad card, and the imported file is then absent from the browser's
  // list.
  const auto run = Browse(R"(until ifSearch 20
tap "FileSelectorV2Script/Cell 0"
until ConfirmImport 2
screenshot )" + pictures + R"(/question.png
tap btnConfirmYesOnClick
until ProcessBarScript 2
screenshot )" + pictures + R"(/progress.png
expect-text ProcessBarScript/Percent "0.00 %"
expect-not ConfirmImport
tap 540 300
expect-not ConfirmImport
until SUCCESSFULLY 120
screenshot )" + pictures + R"(/success.png
expect-not btnConfirmYesOnClick
until ChoseTypePanel 5
tap ChoseTypePanel/Close
wait 0.3
tap "Cell 0/OnBtnUpLoad"
until AdCard 5
wait 5.5
tap AdCard/Close
until FileSelectorV2Script 5
expect ifSearch
expect-not "FileSelectorV2Script/Cell 0"
)");
  EXPECT_EQ(run.log.find("Main Folder", run.log.find("Main Folder") + 1), std::string::npos) << "one scan:\n" << run.log;
  EXPECT_EQ(run.exitCode, 0) << run.out << run.log;
}

// Files that make no level: one whose audio cannot be decoded past its header, and one
// with no beat to find.
struct Unplayable {
  // The name serves as file name, expected title and test name suffix, so it must keep to
  // characters gtest accepts there.
  const char* name;
  // A function rather than the bytes, so the audio is encoded when its test runs, not when the
  // suite is registered.
  std::string (*bytes)();
};

std::string CorruptMp3() {
  const std::string bytes = BeatMp3(200);
  // Zeros replace everything after the first 2000 bytes, so the file keeps its size and its
  // readable start but has no audio to decode beyond that.
  return bytes.substr(0, 2000) + std::string(bytes.size() - 2000, '\0');  // the header survives
}

std::string BeatlessMp3() { return test_support::QuietMp3(200); }

// gtest finds this by argument-dependent lookup and prints the name in failures instead of the
// struct's raw bytes.
void PrintTo(const Unplayable& file, std::ostream* out) { *out << file.name; }

class UnplayableImport : public ImportScriptsTest, public ::testing::WithParamInterface<Unplayable> {};

// The song stays listed, as the player chose it, but the import says it cannot be played,
// leaves the free import unused, and the song's row says why in place of PLAY.
TEST_P(UnplayableImport, StaysListedSaysWhyAndLeavesTheFreeImport) {
  const std::string file = std::string(GetParam().name) + ".mp3";
  const std::string path = music_.Write(file, GetParam().bytes());
  const auto run = Browse(ImportTheOnlyFile() + R"(until NotifyPanel 5
expect-not SUCCESSFULLY
tap NotifyPanel/Close
wait 0.5
expect-not ChoseTypePanel
expect-not FileSelectorV2Script
expect-text "HomePanel/Cell 1/Name" ")" + GetParam().name + R"("
expect-text "HomePanel/Cell 1/Hint" "No beat to play to"
expect-not "HomePanel/Cell 1/OnBtnPlay"
expect "HomePanel/Cell 1/OnBtnRecycle"
expect-not "HomePanel/Cell 0/UploadVideo"
)");
  ASSERT_EQ(run.exitCode, 0) << run.out << run.log;
  EXPECT_EQ(LastLocalSong().at("path"), path);
  EXPECT_EQ(Pref("UploadSong"), 0) << "the free import is used up";
  // A second launch reads the list back from disk, after the failed import has been saved in it.
  const std::string name = GetParam().name;
  const std::string after = game_.Run("until HomePanel 20\nexpect-text \"Cell 1/Name\" \"" + name + "\"\nquit\n").out;
  EXPECT_NE(after.find("ok 2"), std::string::npos) << "the data folder reads as before:\n" << after;
}

INSTANTIATE_TEST_SUITE_P(Files, UnplayableImport,
                         ::testing::Values(Unplayable{"Broken", CorruptMp3}, Unplayable{"Silence", BeatlessMp3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImportScriptsTest, StrangeFoldersAndNamesNeitherHangNorBreakTheList) {
  music_.Write("Odd/a#b?c%20.mp3", BeatMp3(200));
  fs::create_directories(music_ / "Loop/inner");
  // The link points back at its own ancestor, so a scan that followed it would go round and round.
  fs::create_directory_symlink(music_ / "Loop", music_ / "Loop/inner/back");
  // The bytes FF and FE occur in no valid UTF-8 text, so this file has to be skipped; the log
  // spells them out as escapes.
  music_.Write("Bad \xff\xfe name.mp3", BeatMp3(200));
  std::string deep;
  for (int level = 0; level < 30; ++level) deep += "d/";
  music_.Write(deep + "Too deep.mp3", test_support::QuietMp3(200));
  // The badly named and the too deep file are left out, so row 0 is the one in Odd, whose #, ? and
  // %20 stay as they are instead of being read as parts of a URL.
  const auto run = Browse(ImportTheOnlyFile() + "until ChoseTypePanel 5\ntap Slash\nuntil TapPanel 30\n");
  ASSERT_EQ(run.exitCode, 0) << run.out << run.log;
  EXPECT_NE(run.log.find("not valid UTF-8 is skipped: " + music_.path() + "/Bad \\xFF\\xFE name.mp3"), std::string::npos)
      << run.log;
  EXPECT_EQ(run.log.find("Loop/inner/back"), std::string::npos) << "the link is not followed:\n" << run.log;
  EXPECT_NE(run.log.find("is nested too deep"), std::string::npos) << run.log;
  EXPECT_EQ(LastLocalSong().at("path"), music_ / "Odd/a#b?c%20.mp3");
  EXPECT_EQ(LastLocalSong().at("name"), "a#b?c%20");
}

TEST_F(ImportScriptsTest, ASongLongerThanAnHourIsRefusedWithANoticeAndTheGameGoesOn) {
  // 61 * 60 is 3660 seconds, one minute past the limit.
  music_.Write("All night long.mp3", test_support::AsText(test_support::SilentFrames(61 * 60)));
  const auto run = Browse(ImportTheOnlyFile() + R"(until NotifyPanel 5
expect-text NotifyPanel "This song is longer than an hour: no chart can be made for it."
tap NotifyPanel/Close
wait 0.5
expect-not ChoseTypePanel
expect-text "HomePanel/Cell 1/Name" "All night long"
)");
  ASSERT_EQ(run.exitCode, 0) << run.out << run.log;
  EXPECT_NE(run.log.find(std::string(AudioDecoder::kTooLong) + " (it plays 61 minutes)"), std::string::npos) << run.log;
}

TEST_F(ImportScriptsTest, ASongListThatCannotBeWrittenIsToldAndChangesNothing) {
  music_.Write("Best-of_2020,live.mp3", BeatMp3(200));
  // A directory at the file's path makes the write fail whatever the user's permissions are.
  fs::create_directories(game_.data() / "Data/localsong.json");  // a folder where the file goes
  const auto run = Browse(ImportTheOnlyFile() + R"(until NotifyPanel 5
tap NotifyPanel/Close
wait 0.5
expect-not ChoseTypePanel
expect-not "HomePanel/Cell 1/OnBtnRecycle"
)");
  ASSERT_EQ(run.exitCode, 0) << run.out << run.log;
  EXPECT_NE(run.log.find("The local song list was not saved"), std::string::npos) << run.log;
  EXPECT_EQ(Pref("UploadSong"), 0);
}

}  // namespace
}  // namespace trilane
