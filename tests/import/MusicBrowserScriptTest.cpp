// The music browser played through the scripted player: what it lists, the scan's status
// lines, the search, a refused permission and a second opening.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include "tests/import/ImportFixture.h"

namespace trilane {
namespace {

namespace fs = std::filesystem;
using test_support::ImportScripts;
using test_support::QuietMp3;

constexpr char kEclair[] = "\xC3\xA9" "clair de lune";  // a name with a letter beyond A to Z

class BrowserScripts : public ImportScripts {
 protected:
  // Where the pictures of a run go: $TRILANE_PICTURES to keep them, else the music folder.
  [[nodiscard]] std::string Pictures() const {
    // `getenv` gives null when the variable is not set, so the pointer is tested before it becomes
    // a string.
    const char* kept = std::getenv("TRILANE_PICTURES");
    return kept ? kept : music_.path();
  }
};

class MusicBrowserScripts : public BrowserScripts {
 protected:
  void SetUp() override {
    const std::string long200 = QuietMp3(200);
    music_.Write("Long song.mp3", long200);
    music_.Write("Album/Android/Deep android.mp3", long200);
    music_.Write("Album/Inner/.hidden/Deeper hidden.mp3", long200);
    music_.Write("Exact 181.mp3", QuietMp3(181.0));
    music_.Write("My_ABC-song.mp3", long200);
    music_.Write(std::string(kEclair) + ".mp3", long200);
    music_.Write("Upper case.MP3", long200);
    music_.Write("Short 180.9.mp3", QuietMp3(180.9));
    music_.Write("Android/Top android.mp3", long200);
    music_.Write(".cache/Top hidden.mp3", long200);
    music_.Write("Album/not an mp3.mp3", "ID3 but no frames at all");
    BrowserScripts::SetUp();
  }
};

TEST_F(MusicBrowserScripts, ListsLongMp3sOutsideTheTopLevelAndroidAndHiddenFolders) {
  const auto run = Browse(R"(until FileSelectorV2Script 5
until ifSearch 20
list
)",
                          {"--music-dir", "", "--music-dir", "/no/such/folder"});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.log;
  EXPECT_NE(run.log.find("An empty storage root is left out"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("The storage root /no/such/folder cannot be read"), std::string::npos) << run.log;
  for (const char* listed : {"Long song", "Deep android", "Deeper hidden", "Exact 181", "My ABC song", kEclair})
    EXPECT_NE(run.out.find(std::string("\"") + listed + "\""), std::string::npos) << listed << "\n" << run.out;
  for (const char* left : {"Upper case", "Short 180", "Top android", "Top hidden", "not an mp3"})
    EXPECT_EQ(run.out.find(left), std::string::npos) << left << "\n" << run.out;
  EXPECT_NE(run.log.find("Main Folder " + music_.path()), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("[LoadData] Total 6 files!"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("not an mp3.mp3 cannot be read"), std::string::npos) << run.log;
}

TEST_F(MusicBrowserScripts, TheStatusLineCountsEveryFolderFromZero) {
  // The folders: the root, Album, Album/Android, Album/Inner, Album/Inner/.hidden.
  const auto run = Browse("until FileSelectorV2Script 5\nuntil ScanInfo 5\nwait 0.55\nscreenshot " + Pictures() +
                          "/scan.png\nuntil ifSearch 20\n");
  ASSERT_EQ(run.exitCode, 0) << run.out << run.log;
  // The newline right after the path pins entry 0 to the root folder itself.
  EXPECT_NE(run.log.find("[ProcessFile] (0/5)" + music_.path() + "\n"), std::string::npos) << run.log;
  // The subfolders are checked by number and by the root's path before the slash, not by name, so
  // the test does not depend on the order in which they are visited.
  for (const char* later : {"(1/5)", "(2/5)", "(3/5)", "(4/5)"})
    EXPECT_NE(run.log.find(std::string("[ProcessFile] ") + later + music_.path() + "/"), std::string::npos) << later;
  // Counting starts at zero, so the last of five folders is 4/5. The top-level Android and .cache
  // folders are not part of the total.
  EXPECT_EQ(run.log.find("(5/5)"), std::string::npos);
}

TEST_F(MusicBrowserScripts, ASearchFindsNamesInAnyCaseAndTheButtonTrimsTheTerm) {
  const auto run = Browse(R"(until ifSearch 20
tap ifSearch
type "abc"
wait 0.1
screenshot )" + Pictures() + R"(/search.png
expect-text "FileSelectorV2Script/Cell 0" "My ABC song"
expect-not "FileSelectorV2Script/Cell 1"
type "abc "
tap BtnSearchOnClick
wait 0.1
expect-text "FileSelectorV2Script/Cell 0" "My ABC song"
expect-not "FileSelectorV2Script/Cell 1"
tap ifSearch
type "nothing like it"
wait 0.1
expect-not "FileSelectorV2Script/Cell 0"
tap ifSearch
type ")" "\xC3\x89" R"(CLAIR"
wait 0.1
expect-text "FileSelectorV2Script/Cell 0" ")" + std::string(kEclair) + R"("
expect-not "FileSelectorV2Script/Cell 1"
)");
  EXPECT_EQ(run.exitCode, 0) << run.out << run.log;
}

// A folder without a song to import: once the scan is over, the box says so and nothing
// says it is still scanning, also when a second opening reuses the finished scan.
class EmptyMusicBrowser : public BrowserScripts {};

TEST_F(EmptyMusicBrowser, TheEndedScanShowsOnlyThatNothingCanBeImported) {
  const auto run = Browse(R"(until "No Mp3 file can import!" 20
wait 0.6
expect-not "ScanInfo/Title"
expect-not ifSearch
screenshot )" + Pictures() + R"(/nothing.png
tap btnCloseOnClick
wait 0.3
tap "Cell 0/OnBtnUpLoad"
until "No Mp3 file can import!" 2
wait 0.6
expect-not "ScanInfo/Title"
)");
  EXPECT_EQ(run.exitCode, 0) << run.out << run.log;
}

TEST_F(MusicBrowserScripts, ARefusedPermissionClosesTheBrowserWithoutAScan) {
  const auto run = Browse("wait 0.5\nexpect-not FileSelectorV2Script\nexpect HomePanel\n", {"--storage-permission", "deny"});
  EXPECT_EQ(run.exitCode, 0) << run.out << run.log;
  // The scan logs its main folder, so the absence of that text shows that no scan was begun.
  EXPECT_EQ(run.log.find("Main Folder"), std::string::npos) << run.log;
}

// The answer is not kept: the same home visit shows the browser as the refusal left it
// (empty, no question), the next visit asks again.
TEST_F(MusicBrowserScripts, AskingPutsOurQuestionEachVisitAndNoMeansClosed) {
  const std::vector<std::string> ask = {"--storage-permission", "ask"};
  auto run = Browse(R"(until CofirmPanel 5
tap OnButtonCancelClick
wait 0.5
expect-not FileSelectorV2Script
tap "Cell 0/OnBtnUpLoad"
until FileSelectorV2Script 2
expect-not CofirmPanel
expect-not "FileSelectorV2Script/Cell 0"
)", ask);
  EXPECT_EQ(run.exitCode, 0) << run.out << run.log;
  // A second run over the same music folder gets the question again although the first was
  // answered with no. This time the yes leads to a filled list.
  run = Browse("until CofirmPanel 5\ntap OnButtonOkClick\nuntil ifSearch 20\nexpect \"FileSelectorV2Script/Cell 0\"\n", ask);
  EXPECT_EQ(run.exitCode, 0) << run.out << run.log;
}

TEST_F(MusicBrowserScripts, ASecondOpeningReusesTheScan) {
  // Cells are numbered from zero, so Cell 4 is the fifth song: the whole list must be back, not
  // just the panel.
  const auto run = Browse(R"(until ifSearch 20
tap btnCloseOnClick
wait 0.3
expect-not FileSelectorV2Script
tap "Cell 0/OnBtnUpLoad"
until FileSelectorV2Script 2
expect ifSearch
expect "FileSelectorV2Script/Cell 4"
)");
  EXPECT_EQ(run.exitCode, 0) << run.out << run.log;
  std::size_t scans = 0;
  // Each search resumes one character after the last hit, which moves the loop on and lets it end
  // at `npos`.
  for (std::size_t at = run.log.find("Main Folder"); at != std::string::npos; at = run.log.find("Main Folder", at + 1)) ++scans;
  EXPECT_EQ(scans, 1u) << run.log;
}

}  // namespace
}  // namespace trilane
