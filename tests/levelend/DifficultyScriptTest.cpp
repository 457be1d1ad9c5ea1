// The difficulty choice as a player makes it: picked on the mode choice, kept for the next
// launch, played, and told apart on the result screen and in the stored records.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <regex>
#include <string>

#include "backends/desktop/DesktopPlatform.h"
#include "backends/store/SqlitePreferenceStore.h"
#include "tests/support/HomeScriptFixture.h"

namespace trilane {
namespace {

class DifficultyScripts : public test_support::HomeScriptFixture {
 protected:
  [[nodiscard]] std::unique_ptr<SqlitePreferenceStore> Preferences() const {
    auto store = SqlitePreferenceStore::Open(game_.data() / DesktopPlatform::kPreferenceFileName);
    EXPECT_TRUE(store) << store.error();
    return std::move(store).value();
  }

  // Plays the first official song in Slash on the difficulty already chosen, with the bot,
  // to the end of the result's reveal.
  static std::string PlayMorningLights(const std::string& difficultyStep, const std::string& label) {
    return "tap \"Cell 1/OnBtnPlay\"\nuntil ChoseTypePanel 5\n" + difficultyStep +
           "tap Slash\nuntil TapPanel 30\nautoplay on\nuntil ResultPanel 400\nautoplay off\nwait 2\n"
           "expect-text ResultPanel/Difficulty " + label + "\n";
  }
};

TEST_F(DifficultyScripts, EasyAndNormalArePlayedKeptApartAndTheChoiceOutlivesARestart) {
  const auto easyRun = Play(PlayMorningLights("expect ChoseTypePanel/Normal/Chosen\ntap ChoseTypePanel/Easy\n", "EASY"));
  {
    const auto prefs = Preferences();
    EXPECT_EQ(prefs->GetInt("PlayDifficulty", 0), 1) << easyRun.out;
    EXPECT_EQ(prefs->GetInt("StarEasyMorningLights.mp3", 0), 3);
    EXPECT_GT(prefs->GetInt("PlayerBestScoreEasyMorning Lights", 0), 0);
    EXPECT_EQ(prefs->GetInt("StarMorningLights.mp3", 0), 0) << "Normal's stars were not earned";
    EXPECT_EQ(prefs->GetInt("PlayerBestScoreMorning Lights", 0), 0);
  }

  const auto normalRun = Play(PlayMorningLights(
      "expect ChoseTypePanel/Easy/Chosen\nexpect-not ChoseTypePanel/Normal/Chosen\ntap ChoseTypePanel/Normal\n",
      "NORMAL"));
  const auto prefs = Preferences();
  EXPECT_EQ(prefs->GetInt("PlayDifficulty", 1), 0);
  EXPECT_EQ(prefs->GetInt("StarMorningLights.mp3", 0), 3);
  const int easyBest = prefs->GetInt("PlayerBestScoreEasyMorning Lights", 0);
  const int normalBest = prefs->GetInt("PlayerBestScoreMorning Lights", 0);
  EXPECT_GT(normalBest, easyBest) << "Normal has more notes to score";
  // The game's log runs on over both launches: only the first made an Easy chart.
  const std::regex easyLine(R"(Easy chart: (\d+) of (\d+) notes)");
  EXPECT_EQ(std::distance(std::sregex_iterator(normalRun.log.begin(), normalRun.log.end(), easyLine), std::sregex_iterator()), 1)
      << "Normal plays the chart as it is";
  std::smatch easy;
  ASSERT_TRUE(std::regex_search(easyRun.log, easy, easyLine)) << easyRun.log;
  EXPECT_GT(std::stoi(easy[1]), 0);
  EXPECT_LE(std::stoi(easy[1]), std::stoi(easy[2]) * 6 / 10);
}

}  // namespace
}  // namespace trilane
