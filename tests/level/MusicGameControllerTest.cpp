/*
 * Drives one MusicGameController through songs loading, playing, pausing and fading, in a bare
 * world stepped a sixtieth of a second at a time. Song bytes come from a fake loader, and the
 * recording audio device notes which clips were played, from what second, and which were released.
 * A load takes frames to arrive, so the tests step the world until the source holds a clip before
 * they judge it. What happened is then read from the source, the device's records, the completion
 * callback and the captured log.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/fakes/FakeHttpLoader.h"
#include "backends/store/MemoryPreferenceStore.h"
#include "core/StringUtility.h"
#include "engine/AudioSource.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "gameplay/MusicGameController.h"
#include "platform/Platform.h"
#include "tests/support/RecordingAudioDevice.h"
#include "tests/support/TestPlatform.h"

namespace trilane {
namespace {

constexpr float kFrame = 1.0f / 60;
const std::string kSongA = "/songs/a.mp3";
const std::string kSongB = "/songs/b.mp3";

class MusicGameControllerTest : public ::testing::Test {
 protected:
  MusicGameControllerTest() {
    loader.Serve("file://" + kSongA, "song a");
    loader.Serve("file://" + kSongB, "song b");
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
  }
  // Steps until `done` holds; the number of frames it took, or -1.
  int FramesUntil(const std::function<bool()>& done, int most = 600) {
    // Counts from 1 and tests after the step, so a condition that already holds still costs one
    // frame and 0 is never returned. Callers therefore check for a result greater than 0.
    for (int i = 1; i <= most; ++i) {
      world.Step(kFrame);
      if (done()) return i;
    }
    return -1;
  }
  // LoadMusic empties the source at once, so a clip seen afterwards is the new one even when a
  // song was loaded before. A failed ASSERT leaves this helper but not the test that called it.
  void LoadAndWait(const std::string& path) {
    music->LoadMusic(path, false, nullptr);
    ASSERT_GT(FramesUntil([&] { return source().clip() != nullptr; }), 0);
  }
  // The stored value reads the other way round: 1 means the music is off.
  void SwitchMusicOff() { (void)prefs.SetInt(StringUtility::PlayerPerfabsKeyMusic, 1); }

  AudioSource& source() { return *music->audioSource; }
  // Needs a clip on the source, as it goes through the pointer without a check.
  [[nodiscard]] const std::string& clipName() { return source().clip()->name(); }

  MemoryPreferenceStore prefs;
  FakeHttpLoader loader;
  RecordingAudioDevice audio;  // outlives the world and its clips
  // Takes the three fakes above, so it has to be declared after them; the world follows and is
  // destroyed before any of them.
  TestPlatform platform{prefs, loader, audio};
  ScopedLogCapture log;
  World world;
  // Owned by the world; the pointer is good for as long as the world lives.
  MusicGameController* music = world.CreateObject("Music")->AddComponent<MusicGameController>();
};

TEST_F(MusicGameControllerTest, ALoadDuringAFadeOutHandsTheClipOverOnlyAfterTheFadeHasStoppedTheMusic) {
  LoadAndWait(kSongA);
  // The id is copied now because LoadMusic takes the clip away from the source.
  const AudioClipId first = source().clip()->id();
  music->PlayMusic();
  Frames(10);
  music->StopMusicDelay(0.3f);
  int completed = 0;
  music->LoadMusic(kSongB, true, [&] { ++completed; });
  EXPECT_EQ(source().clip(), nullptr);
  EXPECT_EQ(audio.released, std::vector<AudioClipId>{first});  // the old song left memory at once
  EXPECT_FALSE(source().isPlaying());

  int fadeDoneAt = -1;
  int handedOverAt = -1;
  // The fade needs about 18 frames (0.3 s at 60 a second), so 60 leaves ample room for the new
  // clip to follow.
  for (int frame = 1; frame <= 60 && handedOverAt < 0; ++frame) {
    Frames(1);
    // Checked on each frame of the wait: the old song and the new one must not be in memory
    // together.
    EXPECT_LE(audio.clipsInMemory(), 1);
    if (music->isStopFinish && fadeDoneAt < 0) fadeDoneAt = frame;
    if (source().clip()) handedOverAt = frame;
  }
  ASSERT_GT(fadeDoneAt, 0);
  // The small allowance is for float rounding: 18 frames of 1/60 s may come out a hair under 0.3.
  EXPECT_GE(static_cast<float>(fadeDoneAt) * kFrame, 0.3f - 1e-4f);
  // The hand-over may fall in the very frame in which the fade ends, but not earlier.
  EXPECT_GE(handedOverAt, fadeDoneAt);
  EXPECT_EQ(clipName(), kSongB);
  EXPECT_TRUE(source().loop());
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(source().isPlaying());  // loading never starts playback
  EXPECT_TRUE(log->Contains("path music file file://" + kSongB));
}

TEST_F(MusicGameControllerTest, AClipStillDecodingIsNotHandedOver) {
  // The device keeps the decode open until FinishLoads, so the 30 frames below pass with the bytes
  // read but no finished clip.
  audio.holdLoads = true;
  int completed = 0;
  music->LoadMusic(kSongA, false, [&] { ++completed; });
  Frames(30);
  EXPECT_EQ(source().clip(), nullptr);
  EXPECT_EQ(completed, 0);
  audio.FinishLoads();
  ASSERT_GT(FramesUntil([&] { return source().clip() != nullptr; }, 2), 0);
  EXPECT_TRUE(source().clip()->isLoaded());
  EXPECT_EQ(completed, 1);
}

// The level starts its clock at the tap; a song that is still decoding then must come in
// where the clock is, not from its start, and not stay silent.
TEST_F(MusicGameControllerTest, PlayAskedForWhileTheSongDecodesStartsWhenItArrivesInStepWithTheClock) {
  audio.holdLoads = true;
  music->LoadMusic(kSongA, false, nullptr);
  music->SetTimeMusic(0);
  Frames(3);
  music->PlayMusic();
  Frames(30);  // half a second of play before the song is ready
  EXPECT_TRUE(audio.plays.empty());
  audio.FinishLoads();
  ASSERT_GT(FramesUntil([&] { return source().isPlaying(); }, 3), 0);
  ASSERT_EQ(audio.plays.size(), 1u);
  // 30 waiting frames are 0.5 s and the arrival takes about one more, so 0.517 s is expected, give
  // or take 0.033. A song started from its beginning would report 0 and fail.
  EXPECT_NEAR(audio.plays.back().fromSeconds, 0.5f + 1 * kFrame, 2 * kFrame);
}

TEST_F(MusicGameControllerTest, APauseOrStopBeforeTheSongArrivesCancelsThePlayAskedFor) {
  // Both rounds use the same controller; the second load drops the clip the first one delivered,
  // so the wait below is for a fresh clip.
  for (const bool pause : {true, false}) {
    audio.holdLoads = true;
    music->LoadMusic(kSongA, false, nullptr);
    music->PlayMusic();
    Frames(5);
    pause ? music->PauseMusic() : music->StopMusic();
    audio.FinishLoads();
    ASSERT_GT(FramesUntil([&] { return source().clip() != nullptr; }, 3), 0);
    // A few frames more, so that a play which starts late would still be caught.
    Frames(3);
    EXPECT_FALSE(source().isPlaying()) << (pause ? "pause" : "stop");
    EXPECT_TRUE(audio.plays.empty());
  }
}

TEST_F(MusicGameControllerTest, PlayMusicDelayAfterAPauseResumesWhereItStoppedAndFadesInOverItsTime) {
  LoadAndWait(kSongA);
  music->PlayMusic();
  Frames(30);
  music->PauseMusic();
  const float pausedAt = music->GetTimeMusic();
  // A pause leaves the volume at zero, which is where the later fade-in starts from.
  EXPECT_FLOAT_EQ(source().volume(), 0);
  EXPECT_FALSE(source().isPlaying());
  Frames(30);

  music->PlayMusicDelay(0.3f);
  Frames(1);
  EXPECT_TRUE(source().isPlaying());
  EXPECT_NEAR(audio.plays.back().fromSeconds, pausedAt, 1e-4f);
  EXPECT_LT(source().volume(), 0.2f);
  // Ten of the fade's 18 frames have now run, so the volume must lie strictly between silence and
  // full.
  Frames(9);
  EXPECT_GT(source().volume(), 0);
  EXPECT_LT(source().volume(), 1);
  Frames(9);  // 0.3 s after the tween began
  EXPECT_FLOAT_EQ(source().volume(), 1);
}

TEST_F(MusicGameControllerTest, SetTimeMusicBeforePlayMusicStartsTheSongThere) {
  LoadAndWait(kSongA);
  music->SetTimeMusic(12.5f);
  music->PlayMusic();
  ASSERT_FALSE(audio.plays.empty());
  EXPECT_FLOAT_EQ(audio.plays.back().fromSeconds, 12.5f);
  Frames(30);
  // 12.5 s plus 30 frames of 1/60 s gives 13.0 s.
  EXPECT_NEAR(music->GetTimeMusic(), 13.0f, 0.02f);
}

TEST_F(MusicGameControllerTest, WithMusicOffNothingStartsOrFadesButLoadsProceed) {
  SwitchMusicOff();
  LoadAndWait(kSongA);
  music->PlayMusic();
  music->PlayMusicDelay(0.3f);
  Frames(30);
  EXPECT_TRUE(audio.plays.empty());

  // Playing the source directly goes past the controller and its check of the switch.
  source().Play();  // still sounding from before the switch
  music->StopMusicDelay(0.3f);
  // With no fade to wait for, the stop counts as finished at once, and the load below is not held
  // back.
  EXPECT_TRUE(music->isStopFinish);
  Frames(30);
  EXPECT_TRUE(source().isPlaying());
  EXPECT_FLOAT_EQ(source().volume(), 1);
  music->LoadMusic(kSongB, false, nullptr);
  EXPECT_GT(FramesUntil([&] { return source().clip() != nullptr; }), 0);
}

TEST_F(MusicGameControllerTest, AFadeOutCancelledByPlayMusicDoesNotHoldBackTheNextLoad) {
  LoadAndWait(kSongA);
  music->PlayMusic();
  music->StopMusicDelay(0.5f);
  Frames(5);
  music->PlayMusic();
  EXPECT_TRUE(music->isStopFinish);
  EXPECT_FLOAT_EQ(source().volume(), 1);
  // 40 frames are 0.67 s, longer than the 0.5 s fade, so a fade still alive would have silenced
  // the song by now.
  Frames(40);
  EXPECT_TRUE(source().isPlaying());  // the fade never completes
  EXPECT_FLOAT_EQ(source().volume(), 1);
  music->LoadMusic(kSongB, false, nullptr);
  // The tight limit of three frames is the point: a load still waiting for the cancelled fade
  // would miss it.
  EXPECT_GT(FramesUntil([&] { return source().clip() != nullptr; }, 3), 0);
  EXPECT_EQ(clipName(), kSongB);
}

TEST_F(MusicGameControllerTest, AMissingOrBrokenSongIsLoggedAndHandsNothingOver) {
  // These bytes can be read but not decoded, so the two cases fail at different stages, each with
  // its own message.
  loader.Serve("file:///songs/broken.mp3", "BROKEN bytes");
  const struct {
    std::string path, error;
  } cases[] = {{"/songs/missing.mp3", "The music file:///songs/missing.mp3 could not be read: "},
               {"/songs/broken.mp3", "The music file:///songs/broken.mp3 could not be decoded: not an MP3 stream"}};
  for (const auto& c : cases) {
    int completed = 0;
    music->LoadMusic(c.path, false, [&] { ++completed; });
    Frames(5);
    EXPECT_EQ(source().clip(), nullptr) << c.path;
    EXPECT_EQ(completed, 0) << c.path;
    EXPECT_TRUE(log->ContainsSubstring(c.error)) << c.path;
  }
}

TEST_F(MusicGameControllerTest, ASongWithoutAudioLoadsNothingAndLogsNoError) {
  LoadAndWait(kSongA);
  music->LoadMusic("", false, nullptr);
  Frames(5);
  EXPECT_EQ(source().clip(), nullptr);
  // The single request is the one for the first song; an empty path asks the loader for nothing,
  // yet still clears the old clip.
  EXPECT_EQ(loader.requestedUrls().size(), 1u);
  for (const CapturingLogSink::Line& line : log->Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

}  // namespace
}  // namespace trilane
