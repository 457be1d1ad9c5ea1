// An imported MP3 charted end to end: read through the curl file loader, decoded by
// libmpg123 and analysed by the game's onset detector on their own threads, while the
// world steps frames, and stored in the save file when the app quits.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "analysis/BackgroundOnsetAnalysis.h"
#include "backends/curl/CurlHttpLoader.h"
#include "backends/audio/Mpg123Decoder.h"
#include "tests/notelocal/NoteLocalFixture.h"
#include "tests/support/Mp3Fixture.h"

namespace trilane {
namespace {

using ::testing::IsEmpty;
using test_support::AsText;
using test_support::ClickTrain;
using test_support::EncodeMp3;
using test_support::ReadWhole;

const std::vector<double> kClicks = {0.5, 0.98, 1.25, 2.0, 2.6, 3.3, 4.0, 4.9, 5.5, 6.2, 7.0};
// The detector's frames are 10 ms apart, and a hard attack shows up to a frame and a half early.
constexpr double kTolerance = 0.015;

std::string ClickSong() { return AsText(EncodeMp3({ClickTrain(44100, 8.0, kClicks), {}, 44100})); }

class LocalSongChartTest : public NoteLocalFixture {
 protected:
  LocalSongChartTest() {
    GetPlatform().loader = &loader;
    GetPlatform().decoder = &decoder;
    GetPlatform().onsets = &onsets;
  }

  // The analysis runs on worker threads, so frames go on until it is done or a minute passed.
  bool RunToEndInRealTime() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (ConstraintsProperty::isMakeNoteAndSaving && std::chrono::steady_clock::now() < deadline) {
      Frame();
      std::this_thread::yield();
    }
    return !ConstraintsProperty::isMakeNoteAndSaving;
  }

  CurlHttpLoader loader;
  Mpg123Decoder decoder;
  BackgroundOnsetAnalysis onsets{2};
};

TEST_F(LocalSongChartTest, AClickTrainBecomesAChartOfItsClicksAfterTheLeadInAndIsSaved) {
  folder.Write("music/First Song.mp3", ClickSong());
  Start();
  ASSERT_TRUE(RunToEndInRealTime());

  const std::vector<NoteData>& chart = *ConstraintsProperty::CurrentNote;
  ASSERT_EQ(chart.size(), kClicks.size() - 2) << "every click after 1.0 s, none before";
  for (std::size_t i = 0; i < chart.size(); ++i) EXPECT_NEAR(chart[i].timeAppear, kClicks[i + 2], kTolerance) << i;
  EXPECT_EQ(ConstraintsProperty::CurrentSong, song);

  world->SendApplicationQuit();
  const StoredSongsNotes saved = serializer.Deserialize(ReadWhole(folder / "UserData.data")).value();
  ASSERT_TRUE(saved.has_value());
  ASSERT_TRUE(saved->contains(song->path));
  EXPECT_EQ(saved->at(song->path), chart);
}

struct BadFileCase {
  const char* name;
  std::optional<std::string> (*content)();
  const char* line;
};

class BadLocalFile : public LocalSongChartTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(BadLocalFile, IsLoggedWithItsUrlAndLeavesTheSaveFileAlone) {
  if (const std::optional<std::string> bytes = GetParam().content()) folder.Write("music/First Song.mp3", *bytes);
  Start();
  ASSERT_TRUE(RunToEndInRealTime());
  EXPECT_TRUE(log->Contains(GetParam().line + Url()));
  EXPECT_THAT(*ConstraintsProperty::CurrentNote, IsEmpty());
  world->SendApplicationQuit();
  const StoredSongsNotes saved = serializer.Deserialize(ReadWhole(folder / "UserData.data")).value();
  EXPECT_FALSE(saved.has_value() && saved->contains(song->path));
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadLocalFile,
    ::testing::Values(
        BadFileCase{"Missing", [] { return std::optional<std::string>(); }, "====> Get audio clip error!\n"},
        BadFileCase{"NotAnMp3", [] { return std::optional<std::string>("ID3 and then some text, no frames"); },
                    "====> Get audio clip error!\n"},
        BadFileCase{"CutInsideItsFirstFrame", [] { return std::optional<std::string>(ClickSong().substr(0, 300)); },
                    "====> Get audio clip error!\n"},
        BadFileCase{"NoSamples", [] { return std::optional<std::string>(AsText(EncodeMp3({{}, {}, 44100}))); },
                    "====> Get clip info error!\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace trilane
