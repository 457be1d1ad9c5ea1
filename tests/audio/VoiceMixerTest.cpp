/*
 * Checks which samples VoiceMixer adds to an output buffer and what it then reports as each
 * voice's state and position. Clips with known sample values go in, the fixture's Mix plays the
 * part of the sound card asking for frames, and the left channel it returns shows which frames
 * were taken. Time stands still until a test assigns to the fixture's clock, so the distance
 * between frames handed over and frames already played can be set to the millisecond.
 */
#include <SDL2/SDL_audio.h>
#include <gtest/gtest.h>

#include <vector>

#include "backends/sdl/VoiceMixer.h"

namespace trilane {
namespace {

// Stereo 16-bit at 1000 frames per second: a frame is a millisecond.
constexpr int kRate = 1000;

struct Samples {
  AudioClipId id;
  std::vector<int16_t> data;  // interleaved, both channels alike

  [[nodiscard]] PcmClip clip() const {
    // The clip points into `data`, so the Samples must stay alive and unchanged while the clip is
    // in use. Its length counts frames, which is half the number of samples.
    return {id, reinterpret_cast<const uint8_t*>(data.data()), static_cast<int64_t>(data.size() / 2)};
  }
};

// Each value names its frame, so a mixed result shows where in the clip it came from: 30 is frame
// 2. The values fit 16 bits up to 3276 frames.
Samples Ramp(AudioClipId id, int frames) {  // frame i holds 10 * (i + 1)
  Samples s{id, {}};
  for (int i = 0; i < frames; ++i) s.data.insert(s.data.end(), 2, static_cast<int16_t>(10 * (i + 1)));
  return s;
}

Samples Level(AudioClipId id, int frames, int16_t value) { return {id, std::vector<int16_t>(2 * frames, value)}; }

struct VoiceMixerTest : ::testing::Test {
  // Declared before the mixer, whose clock reads it through `this`; a test moves time by assigning
  // to it.
  double now = 0;
  VoiceMixer mixer{{kRate, AUDIO_S16SYS, 2}, [this] { return now; }};

  // Mixes `frames` into silence and returns the left channel.
  std::vector<int> Mix(int frames) {
    std::vector<int16_t> out(2 * frames, 0);
    // The length is in bytes: two channels of two bytes make four per frame, so 3 frames are 12
    // bytes.
    mixer.Mix(reinterpret_cast<uint8_t*>(out.data()), frames * 4);
    std::vector<int> left;
    for (int i = 0; i < frames; ++i) {
      EXPECT_EQ(out[2 * i], out[2 * i + 1]) << "channels differ at frame " << i;
      left.push_back(out[2 * i]);
    }
    return left;
  }
};

TEST_F(VoiceMixerTest, AddsEveryPlayingVoiceAtItsVolume) {
  const Samples ramp = Ramp(1, 100);
  const Samples level = Level(2, 100, 1000);
  const AudioVoiceId music = mixer.Create();
  const AudioVoiceId effect = mixer.Create();
  const AudioVoiceId paused = mixer.Create();
  const AudioVoiceId stopped = mixer.Create();
  mixer.Play(music, ramp.clip(), 0);
  mixer.Play(effect, level.clip(), 0);
  mixer.SetVolume(effect, 0.5f);
  mixer.Play(paused, level.clip(), 0);
  mixer.Pause(paused);
  mixer.Play(stopped, level.clip(), 0);
  mixer.Stop(stopped);

  // The ramp's 10, 20 and 30 plus 1000 at half volume. The paused or the stopped voice would show
  // as another 1000.
  EXPECT_EQ(Mix(3), (std::vector<int>{510, 520, 530}));
  mixer.SetVolume(music, 0);
  EXPECT_EQ(Mix(2), (std::vector<int>{500, 500}));
  mixer.SetVolume(music, 2);  // past full volume is full volume
  mixer.Destroy(effect);
  // A muted voice still moves on: the ramp's frames 3 and 4 passed unheard, so 60 and 70 are its
  // frames 5 and 6.
  EXPECT_EQ(Mix(2), (std::vector<int>{60, 70}));
}

TEST_F(VoiceMixerTest, ALoopWrapsWithoutAGapAndAnEndedClipStopsAtZero) {
  const Samples ramp = Ramp(1, 4);
  const AudioVoiceId looped = mixer.Create();
  mixer.SetLoop(looped, true);
  mixer.Play(looped, ramp.clip(), 0.006);  // 6 frames into a 4-frame clip: frame 2
  EXPECT_DOUBLE_EQ(mixer.Position(looped), 0.002);
  EXPECT_EQ(Mix(7), (std::vector<int>{30, 40, 10, 20, 30, 40, 10}));
  mixer.Destroy(looped);

  const AudioVoiceId once = mixer.Create();
  mixer.Play(once, ramp.clip(), 0.002);
  // Frames 2 and 3 are the last of the clip, and the rest of the buffer stays silent.
  EXPECT_EQ(Mix(4), (std::vector<int>{30, 40, 0, 0}));
  now = 0.01;
  EXPECT_EQ(mixer.State(once), AudioVoiceState::Playing) << "its last frames are still on their way to the card";
  EXPECT_DOUBLE_EQ(mixer.Position(once), 0.004);
  // Only this mix, which finds nothing left to hand over, turns the voice to Stopped and its
  // position back to zero.
  EXPECT_EQ(Mix(2), (std::vector<int>{0, 0}));
  EXPECT_EQ(mixer.State(once), AudioVoiceState::Stopped);
  EXPECT_DOUBLE_EQ(mixer.Position(once), 0);

  mixer.Play(once, ramp.clip(), 5);  // past the end: over at the next mix
  EXPECT_DOUBLE_EQ(mixer.Position(once), 0.004);
  Mix(1);
  EXPECT_EQ(mixer.State(once), AudioVoiceState::Stopped);
}

TEST_F(VoiceMixerTest, PositionMovesWithTheClockUpToWhatWasHandedOver) {
  const Samples ramp = Ramp(1, 1000);
  const AudioVoiceId voice = mixer.Create();
  mixer.Play(voice, ramp.clip(), 0.1);
  now = 0.5;
  EXPECT_DOUBLE_EQ(mixer.Position(voice), 0.1) << "nothing was handed over yet";
  // Hands over frames 100 to 149 at time 0.5, so the position can run from 0.1 to 0.15 and no
  // further until the next mix.
  Mix(50);
  EXPECT_DOUBLE_EQ(mixer.Position(voice), 0.1);
  now = 0.52;
  EXPECT_NEAR(mixer.Position(voice), 0.12, 1e-9);
  now = 0.6;
  EXPECT_NEAR(mixer.Position(voice), 0.15, 1e-9) << "never ahead of the frames handed over";

  // Mixes early, late and in a burst: the position never goes back.
  const std::vector<double> mixTimes = {0.62, 0.70, 0.71, 0.712, 0.80, 0.83};
  double last = mixer.Position(voice);
  size_t next = 0;
  for (now = 0.6; now < 0.9; now += 0.001) {
    if (next < mixTimes.size() && now >= mixTimes[next]) {
      Mix(50);
      ++next;
    }
    const double position = mixer.Position(voice);
    ASSERT_GE(position, last) << "at " << now;
    last = position;
  }
  // Seven mixes of 50 frames, the first one and the six in the loop, lead from 0.1 to 0.45.
  EXPECT_NEAR(last, 0.1 + 0.05 * 7, 1e-9);
}

TEST_F(VoiceMixerTest, PauseHoldsThePositionAndResumeGoesOnFromIt) {
  const Samples ramp = Ramp(1, 1000);
  const AudioVoiceId voice = mixer.Create();
  mixer.Play(voice, ramp.clip(), 0);
  Mix(50);
  now = 0.02;
  // 50 frames were handed over but the clock has played only 20 of them. The pause keeps frame 20,
  // so Resume mixes 210 next and not 510.
  mixer.Pause(voice);
  now = 1;
  EXPECT_EQ(mixer.State(voice), AudioVoiceState::Paused);
  EXPECT_NEAR(mixer.Position(voice), 0.02, 1e-9);
  EXPECT_EQ(Mix(1), std::vector<int>{0});
  mixer.Resume(voice);
  EXPECT_EQ(Mix(2), (std::vector<int>{210, 220})) << "frames 20 and 21";

  mixer.Seek(voice, 0.5);
  EXPECT_DOUBLE_EQ(mixer.Position(voice), 0.5) << "a seek shows at once";
  EXPECT_EQ(Mix(1), std::vector<int>{5010});
  mixer.Stop(voice);
  EXPECT_EQ(mixer.State(voice), AudioVoiceState::Stopped);
  EXPECT_DOUBLE_EQ(mixer.Position(voice), 0);
}

TEST_F(VoiceMixerTest, DroppingAClipStopsOnlyTheVoicesOnIt) {
  const Samples first = Level(1, 100, 1000);
  const Samples second = Level(2, 100, 10);
  const AudioVoiceId a = mixer.Create();
  const AudioVoiceId b = mixer.Create();
  mixer.Play(a, first.clip(), 0);
  mixer.Play(b, second.clip(), 0);
  mixer.DropClip(1);
  EXPECT_EQ(mixer.State(a), AudioVoiceState::Stopped);
  EXPECT_EQ(mixer.State(b), AudioVoiceState::Playing);
  EXPECT_EQ(Mix(1), std::vector<int>{10});
  // Neither call may revive the voice; if one did, the mix would hold 1010.
  mixer.Resume(a);
  mixer.Seek(a, 0.01);
  EXPECT_EQ(Mix(1), std::vector<int>{10}) << "a stopped voice stays silent";
}

}  // namespace
}  // namespace trilane
