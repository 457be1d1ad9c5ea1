#include "analysis/BackgroundOnsetAnalysis.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "analysis/FluxOnsetDetector.h"
#include "tests/support/Mp3Fixture.h"

namespace trilane {
namespace {

using test_support::ClickTrain;

// Clicks fall every half second from 0.5 s and end before the last half second: 6 s gives 0.5 to
// 5.0, ten clicks, and 3 s gives four, the counts the tests expect.
std::shared_ptr<const DecodedAudio> Clicks(double seconds, int rate = 44100) {
  std::vector<double> times;
  for (double t = 0.5; t < seconds - 0.5; t += 0.5) times.push_back(t);
  return std::make_shared<const DecodedAudio>(DecodedAudio{ClickTrain(rate, seconds, times), rate});
}

// Twenty minutes: far more than the few microseconds between starting and stopping it.
std::shared_ptr<const DecodedAudio> LongSong() { return Clicks(20 * 60, 8000); }

// The game polls once per frame; a test has no frames, so it polls until done.
void WaitUntilDone(const OnsetAnalysisResult& result) {
  // The deadline turns an analysis that never finishes into a failed test instead of a hang.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (!result.IsDone() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  ASSERT_TRUE(result.IsDone());
}

TEST(BackgroundOnsetAnalysis, GivesTheDetectorsOnsetsWhenDone) {
  const auto audio = Clicks(6.0);
  BackgroundOnsetAnalysis analysis(2);
  const auto result = analysis.Analyze(audio, 5.0f);
  WaitUntilDone(*result);
  EXPECT_FALSE(result->IsCancelled());
  EXPECT_EQ(result->Progress(), 1.0f);
  const std::vector<Onset> expected = *FluxOnsetDetector().Detect(*audio);
  ASSERT_EQ(result->Onsets().size(), expected.size());
  ASSERT_EQ(expected.size(), 10u);
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(result->Onsets()[i].timestamp, expected[i].timestamp);
}

TEST(BackgroundOnsetAnalysis, ANewAnalysisCancelsTheRunningOne) {
  BackgroundOnsetAnalysis analysis(1);
  const auto first = analysis.Analyze(LongSong(), 5.0f);
  const auto second = analysis.Analyze(Clicks(3.0), 5.0f);
  ASSERT_TRUE(first->IsDone());  // stopped and joined before the second one started
  EXPECT_TRUE(first->IsCancelled());
  EXPECT_TRUE(first->Onsets().empty());
  // Progress short of 1 shows the run was stopped part way, not finished before the second call.
  EXPECT_LT(first->Progress(), 1.0f);
  WaitUntilDone(*second);
  EXPECT_FALSE(second->IsCancelled());
  EXPECT_EQ(second->Onsets().size(), 4u);
}

TEST(BackgroundOnsetAnalysis, CancelAndQuittingStopTheRunningAnalysis) {
  std::shared_ptr<const OnsetAnalysisResult> cancelled;
  std::shared_ptr<const OnsetAnalysisResult> abandoned;
  {
    BackgroundOnsetAnalysis analysis(1);
    cancelled = analysis.Analyze(LongSong(), 5.0f);
    analysis.Cancel();
    ASSERT_TRUE(cancelled->IsDone());
    EXPECT_TRUE(cancelled->IsCancelled());
    // Left running on purpose: the end of this scope destroys the analyser, which must stop it.
    abandoned = analysis.Analyze(LongSong(), 5.0f);
  }
  ASSERT_TRUE(abandoned->IsDone());  // the result outlives the analyser that made it
  EXPECT_TRUE(abandoned->IsCancelled());
  EXPECT_TRUE(abandoned->Onsets().empty());
}

// Opening the song browser warms the analyser up: the analysis that follows, even at once,
// is the detector's own, and an analyser closed while warming up waits for it.
TEST(BackgroundOnsetAnalysis, APreparedAnalyserGivesTheDetectorsOnsetsAndQuitsWhileWarmingUp) {
  {
    BackgroundOnsetAnalysis closedAtOnce(2);
    closedAtOnce.Prepare();
  }
  const auto audio = Clicks(6.0);
  BackgroundOnsetAnalysis analysis(2);
  analysis.Prepare();
  analysis.Prepare();
  const auto result = analysis.Analyze(audio, 5.0f);
  WaitUntilDone(*result);
  EXPECT_FALSE(result->IsCancelled());
  const std::vector<Onset> expected = *FluxOnsetDetector().Detect(*audio);
  ASSERT_EQ(result->Onsets().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(result->Onsets()[i].timestamp, expected[i].timestamp);
    EXPECT_EQ(result->Onsets()[i].strength, expected[i].strength);
  }
}

TEST(BackgroundOnsetAnalysis, NoAudioIsDoneAtOnceWithNoOnsets) {
  BackgroundOnsetAnalysis analysis;
  const auto result = analysis.Analyze(nullptr, 5.0f);
  ASSERT_TRUE(result->IsDone());
  EXPECT_FALSE(result->IsCancelled());
  EXPECT_TRUE(result->Onsets().empty());
}

}  // namespace
}  // namespace trilane
