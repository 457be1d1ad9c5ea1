/*
 * Exercises the SDL_mixer device in real time on the dummy driver. The fixture opens a new device
 * for each test, and its Load helper waits until background decoding has finished, so a test can
 * play the clip at once. Results are checked from two sides: through the device's own states and
 * positions, and through SDL_mixer itself, by counting busy channels or measuring the mixed
 * output. Since real clocks are involved, clip lengths and sleeps are chosen to leave a margin.
 */
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "backends/sdl/SdlMixerAudioDevice.h"
#include "tests/support/ToneAudio.h"

namespace trilane {
namespace {

using namespace std::chrono_literals;
using test_support::Tone;
using test_support::ToneMp3;
using test_support::ToneWav;
using Clock = std::chrono::steady_clock;

// The dummy driver plays in real time without a sound card, so these tests wait on the
// card's clock (there is none to drive).
struct SdlMixerAudioDeviceTest : ::testing::Test {
  std::unique_ptr<SdlMixerAudioDevice> device;

  void SetUp() override { Reopen(SdlMixerAudioDevice::Options()); }

  void Reopen(const SdlMixerAudioDevice::Options& options) {
    // The old device has to go first, because Open refuses while the sound output is already open.
    device.reset();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // SDL reads the driver variable when audio starts, so it is set before this call; that also
    // replaces the unknown driver name one test leaves there.
    auto opened = SdlMixerAudioDevice::Open(options);
    ASSERT_TRUE(opened) << opened.error();
    device = std::move(opened).value();
  }

  // Polls each millisecond for up to 20 s and returns the state as it then stands, so a stuck
  // decoder shows up as Loading in the caller's check instead of hanging the run.
  AudioLoadState WaitForLoad(AudioClipId clip) {
    const auto deadline = Clock::now() + 20s;
    while (device->ClipState(clip) == AudioLoadState::Loading && Clock::now() < deadline)
      std::this_thread::sleep_for(1ms);
    return device->ClipState(clip);
  }

  AudioClipId Load(std::vector<uint8_t> bytes, const std::string& name) {
    const AudioClipId clip = device->LoadClip(std::move(bytes), name);
    // ASSERT cannot be used in a function that returns a value, so a failed load is recorded and
    // the id is returned all the same.
    EXPECT_EQ(WaitForLoad(clip), AudioLoadState::Loaded) << device->ClipError(clip);
    return clip;
  }
};

// Loudness of what the card is sent, read after the mix.
class OutputMeter {
 public:
  // SDL_mixer keeps a single post-mix hook, so only one meter can be in use at a time. The hook
  // holds this pointer, and the destructor must remove it before the fields go.
  OutputMeter() { Mix_SetPostMix(&OutputMeter::Measure, this); }
  ~OutputMeter() { Mix_SetPostMix(nullptr, nullptr); }

  // Root mean square of the samples sent over `duration`, after a few buffers have gone by
  // so that what was just changed is heard.
  double Rms(std::chrono::milliseconds duration = 150ms) {
    std::this_thread::sleep_for(80ms);
    // The sums are cleared after the first sleep, so buffers mixed before the latest change do not
    // count. The lock is not held while sleeping, or the audio callback would be blocked.
    Reset();
    std::this_thread::sleep_for(duration);
    std::lock_guard lock(mutex_);
    // -1 tells that no samples arrived at all, which differs from silence at 0.
    return samples_ == 0 ? -1 : std::sqrt(sumOfSquares_ / static_cast<double>(samples_));
  }

 private:
  static void SDLCALL Measure(void* meter, Uint8* stream, int bytes) {
    auto* self = static_cast<OutputMeter*>(meter);
    const auto* samples = reinterpret_cast<const int16_t*>(stream);
    std::lock_guard lock(self->mutex_);
    // Samples are 16 bits wide and both channels are summed alike, so 4096 bytes add 2048 samples.
    for (int i = 0; i < bytes / 2; ++i) self->sumOfSquares_ += static_cast<double>(samples[i]) * samples[i];
    self->samples_ += bytes / 2;
  }
  void Reset() {
    std::lock_guard lock(mutex_);
    sumOfSquares_ = 0;
    samples_ = 0;
  }

  std::mutex mutex_;
  double sumOfSquares_ = 0;
  long samples_ = 0;
};

TEST_F(SdlMixerAudioDeviceTest, DecodesMp3AndWavAwayFromTheCaller) {
  const AudioClipId song = device->LoadClip(ToneMp3({.seconds = 40}), "song.mp3");
  // The song is 40 s long so that it is still decoding when this line asks; a short clip might
  // already be done.
  EXPECT_EQ(device->ClipState(song), AudioLoadState::Loading) << "decoding must not hold up the frame";
  EXPECT_EQ(device->ClipLength(song), 0);
  const AudioClipId click = device->LoadClip(ToneWav({.seconds = 1.5f, .rate = 22050, .stereo = false}), "click.wav");
  EXPECT_EQ(WaitForLoad(song), AudioLoadState::Loaded) << device->ClipError(song);
  EXPECT_EQ(WaitForLoad(click), AudioLoadState::Loaded) << device->ClipError(click);
  EXPECT_EQ(device->ClipError(song), "");
  EXPECT_NEAR(device->ClipLength(song), 40, 0.001);
  EXPECT_NEAR(device->ClipLength(click), 1.5, 0.001);
}

TEST_F(SdlMixerAudioDeviceTest, BrokenFilesFailWithTheReasonAndPlayNothing) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    std::string error;
  };
  const Case cases[] = {
      {"empty.mp3", {}, "no audio data in empty.mp3"},
      {"notes.mp3", {'n', 'o', 't', 'e', 's', ':', ' ', '1', '2'}, "cannot decode notes.mp3: no MP3 audio found"},
  };
  const AudioVoiceId voice = device->CreateVoice();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AudioClipId clip = device->LoadClip(c.bytes, c.name);
    EXPECT_EQ(WaitForLoad(clip), AudioLoadState::Failed);
    EXPECT_EQ(device->ClipError(clip), c.error);
    EXPECT_EQ(device->ClipLength(clip), 0);
    // The failed clip is tried both ways, on a voice and as a one-shot. Mix_Playing(-1) counts
    // busy channels over the whole mixer, so a one-shot that started would be seen.
    device->Play(voice, clip, 0);
    device->PlayOneShot(clip, 1);
    EXPECT_EQ(device->VoiceState(voice), AudioVoiceState::Stopped);
    EXPECT_EQ(Mix_Playing(-1), 0);
  }
  EXPECT_EQ(device->ClipState(999), AudioLoadState::Failed);
  EXPECT_EQ(device->ClipError(999), "no such clip");
}

TEST_F(SdlMixerAudioDeviceTest, PlaysFromASeekAndKeepsTimeWithTheCard) {
  const AudioClipId song = Load(ToneMp3({.seconds = 20}), "song.mp3");
  const AudioVoiceId voice = device->CreateVoice();
  device->Play(voice, song, 0);
  // Seeking to 12.5 s of 20 leaves 7.5 s, far more than the roughly 0.75 s of sleeps below, so the
  // song cannot end during the test.
  device->Seek(voice, 12.5f);
  EXPECT_NEAR(device->Position(voice), 12.5f, 0.1f);

  // While playing, the position runs with the wall clock and never goes back.
  const auto start = Clock::now();
  const float from = device->Position(voice);
  float last = from;
  while (Clock::now() - start < 400ms) {
    const float position = device->Position(voice);
    // Equal readings are allowed, as the position need not move within 2 ms; a single step back
    // ends the test.
    ASSERT_GE(position, last);
    last = position;
    std::this_thread::sleep_for(2ms);
  }
  const float wall = std::chrono::duration<float>(Clock::now() - start).count();
  EXPECT_EQ(device->VoiceState(voice), AudioVoiceState::Playing);
  EXPECT_NEAR(last - from, wall, 0.1f);

  device->Pause(voice);
  const float paused = device->Position(voice);
  std::this_thread::sleep_for(150ms);
  EXPECT_EQ(device->VoiceState(voice), AudioVoiceState::Paused);
  EXPECT_FLOAT_EQ(device->Position(voice), paused);
  device->Resume(voice);
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(device->VoiceState(voice), AudioVoiceState::Playing);
  // Time spent paused must not count: with the 150 ms pause included the position would be near
  // paused + 0.35, outside the 0.1 tolerance.
  EXPECT_NEAR(device->Position(voice), paused + 0.2f, 0.1f);

  device->Stop(voice);
  EXPECT_EQ(device->VoiceState(voice), AudioVoiceState::Stopped);
  // Stop rewinds to 0, whereas Pause above kept the position.
  EXPECT_EQ(device->Position(voice), 0);
}

TEST_F(SdlMixerAudioDeviceTest, ClipsEndOrLoopOnTheCardsClock) {
  const AudioClipId blip = Load(ToneWav({.seconds = 0.15f}), "blip.wav");
  const AudioVoiceId once = device->CreateVoice();
  const AudioVoiceId looped = device->CreateVoice();
  device->SetLoop(looped, true);
  device->Play(once, blip, 0);
  device->Play(looped, blip, 0);
  // After 0.4 s the 0.15 s clip has long ended on the first voice, while the looped one is in its
  // third pass, near 0.4 - 0.3 = 0.1 s. Its position is therefore expected within the clip, not as
  // total time played.
  std::this_thread::sleep_for(400ms);
  EXPECT_EQ(device->VoiceState(once), AudioVoiceState::Stopped);
  EXPECT_EQ(device->Position(once), 0);
  EXPECT_EQ(device->VoiceState(looped), AudioVoiceState::Playing);
  EXPECT_LT(device->Position(looped), 0.15f);
}

TEST_F(SdlMixerAudioDeviceTest, VoicesSoundTogetherAtTheirOwnVolume) {
  OutputMeter meter;
  // Lossless clips, so that loudness is exact.
  const AudioClipId low = Load(ToneWav({.seconds = 5, .frequency = 440, .amplitude = 0.25f}), "low.wav");
  const AudioClipId high = Load(ToneWav({.seconds = 5, .frequency = 1000, .amplitude = 0.125f}), "high.wav");
  // The RMS of a sine is its peak divided by the square root of 2: 0.25 * 32767 gives about 5792,
  // and the quieter tone below about 2896.
  const double lowRms = 0.25 * 32767 / std::sqrt(2.0);
  const double highRms = 0.125 * 32767 / std::sqrt(2.0);
  EXPECT_LT(meter.Rms(), 10) << "silence before anything plays";

  const AudioVoiceId music = device->CreateVoice();
  const AudioVoiceId effect = device->CreateVoice();
  device->Play(music, low, 0);
  EXPECT_NEAR(meter.Rms(), lowRms, lowRms * 0.03);
  device->SetVolume(music, 0.25f);
  // Volume scales the amplitude linearly, so a quarter of the volume gives a quarter of the RMS,
  // about 1448.
  EXPECT_NEAR(meter.Rms(), lowRms / 4, lowRms / 4 * 0.03);
  device->Play(effect, high, 0);
  // Tones of different frequencies add by power, not by amplitude: the root of 1448² + 2896² is
  // about 3238, not 4344.
  const double both = std::hypot(lowRms / 4, highRms);
  EXPECT_NEAR(meter.Rms(), both, both * 0.03);
  device->Pause(effect);
  EXPECT_NEAR(meter.Rms(), lowRms / 4, lowRms / 4 * 0.03);
}

TEST_F(SdlMixerAudioDeviceTest, OneShotsTakeFreeChannelsAndAReleasedClipFallsSilent) {
  // Reopening destroys the fixture's first device, so clips and voices have to be made after this
  // line.
  Reopen({.effectChannels = 2});
  const AudioClipId click = Load(ToneWav({.seconds = 2}), "click.wav");
  const AudioVoiceId voice = device->CreateVoice();
  device->Play(voice, click, 0);
  // The voice is playing too, yet the expected count is 2, so voices take none of the effect
  // channels. The 2 s clip keeps the first one-shots busy while the count is read.
  for (int i = 0; i < 3; ++i) device->PlayOneShot(click, 0.5f);
  EXPECT_EQ(Mix_Playing(-1), 2) << "the third finds every channel busy and is dropped";

  // Releasing silences the one-shots and the voice that use the clip, and its id then answers like
  // one never given out.
  device->ReleaseClip(click);
  EXPECT_EQ(Mix_Playing(-1), 0);
  EXPECT_EQ(device->VoiceState(voice), AudioVoiceState::Stopped);
  EXPECT_EQ(device->ClipState(click), AudioLoadState::Failed);
  EXPECT_EQ(device->ClipError(click), "no such clip");
  device->Play(voice, click, 0);
  EXPECT_EQ(device->VoiceState(voice), AudioVoiceState::Stopped);

  // A clip released while it decodes is dropped; the decoder goes on with the next one.
  const AudioClipId dropped = device->LoadClip(ToneMp3({.seconds = 30}), "old-song.mp3");
  device->ReleaseClip(dropped);
  EXPECT_EQ(device->ClipError(dropped), "no such clip");
  // Load waits for Loaded, which shows that the release did not stall the decoder.
  const AudioClipId next = Load(ToneWav({.seconds = 1}), "next.wav");
  device->PlayOneShot(next, 1);
  EXPECT_EQ(Mix_Playing(-1), 1);
}

// The dummy driver takes the sound and plays it nowhere: the game must not count on it.
TEST_F(SdlMixerAudioDeviceTest, TheDummyDriverReachesNoSpeaker) {
  EXPECT_EQ(device->DriverName(), "dummy");
  EXPECT_FALSE(device->IsAudible());
}

TEST_F(SdlMixerAudioDeviceTest, OpeningFailsAsAValueAndLeavesNothingBehind) {
  // The fixture's device is still open here, which is what makes this second Open fail.
  auto second = SdlMixerAudioDevice::Open();
  ASSERT_FALSE(second);
  EXPECT_EQ(second.error(), "the sound output is already open");

  // Without closing the device first, the next Open would report the open output instead of the
  // missing driver.
  device.reset();
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  auto none = SdlMixerAudioDevice::Open();
  ASSERT_FALSE(none);
  // rfind with position 0 tests for a prefix; the reason after it is left open.
  EXPECT_EQ(none.error().rfind("no sound output: ", 0), 0u) << none.error();

  // A device that opens and loads a clip again shows that neither failure left the output held.
  Reopen(SdlMixerAudioDevice::Options());
  EXPECT_EQ(device->ClipState(Load(ToneWav({.seconds = 0.2f}), "after.wav")), AudioLoadState::Loaded);
}

}  // namespace
}  // namespace trilane
