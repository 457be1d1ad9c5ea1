/*
 * Drives an audio source through a null audio device and a world stepped by hand, so playback time
 * moves by exact amounts and no sound is needed. A probe given to the device turns a clip's byte
 * count into its length, which lets each test pick a duration by the size of a vector. The tests
 * then check the source's own state, and the device's record of one-shots and voices where the
 * source alone cannot show the result.
 */
#include <gtest/gtest.h>

#include "engine/AudioSource.h"
#include "engine/Log.h"
#include "backends/null/NullAudioDevice.h"
#include "engine/World.h"
#include "platform/Platform.h"
#include "tests/support/TestPlatform.h"

namespace trilane {
namespace {

// Every clip of this probe lasts as many seconds as it has bytes; "bad" bytes fail.
Result<float> BytesAsSeconds(const std::vector<uint8_t>& bytes) {
  // front() needs at least one byte. The empty clip below is expected to fail with a different
  // message, not this one.
  if (bytes.front() == 0xFF) return Result<float>::Failure("not an MP3 stream");
  return static_cast<float>(bytes.size());
}

struct AudioFixture : ::testing::Test {
  NullAudioDevice device{BytesAsSeconds};  // outlives the world and its sources
  // Members are built in this order and destroyed in reverse, so the platform is in place before
  // the world and goes after it.
  TestPlatform platform{device};
  World world;
  GameObject* object = world.CreateObject("music");
  AudioSource* source = object->AddComponent<AudioSource>();

  // A quarter of a second is exact in binary, so adding up steps brings no rounding error.
  void Frames(int n, float seconds = 0.25f) {
    for (int i = 0; i < n; ++i) world.Step(seconds);
  }
};

TEST_F(AudioFixture, PlaybackPositionFollowsPlayPauseSeekAndStop) {
  source->SetClip(AudioClip::Load(std::vector<uint8_t>(10, 1), "song.mp3"));
  ASSERT_TRUE(source->clip()->isLoaded());
  EXPECT_FLOAT_EQ(source->clip()->length(), 10);

  source->SetTime(2);  // while stopped: where the next Play starts
  source->Play();
  // Two steps add 0.5 s to the start at 2, giving 2.5.
  Frames(2);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 2.5f);
  source->Pause();
  Frames(2);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 2.5f);
  source->UnPause();
  source->SetTime(9.5f);
  // 9.5 + 0.75 passes the end at 10, so the source stops and its position returns to 0.
  Frames(3);
  EXPECT_FALSE(source->isPlaying()) << "the clip ran out";
  EXPECT_FLOAT_EQ(source->time(), 0);

  source->SetLoop(true);
  source->SetTime(9.5f);
  source->Play();
  // The same three steps with looping on wrap round: 10.25 - 10 leaves 0.25.
  Frames(3);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.25f);
  source->Stop();
  EXPECT_FLOAT_EQ(source->time(), 0);
}

TEST_F(AudioFixture, ABrokenOrMissingClipFailsWithAReasonAndDoesNotPlay) {
  ScopedLogCapture log;
  auto broken = AudioClip::Load({0xFF, 0xFB}, "broken.mp3");
  EXPECT_EQ(broken->loadState(), AudioLoadState::Failed);
  EXPECT_EQ(broken->error(), "not an MP3 stream");
  auto empty = AudioClip::Load({}, "missing.mp3");
  EXPECT_EQ(empty->error(), "no audio data in missing.mp3");
  source->SetClip(broken);
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(log->ContainsSubstring("has no loaded clip"));
}

TEST_F(AudioFixture, VolumeFadesMuteAndOneShots) {
  source->SetClip(AudioClip::Load(std::vector<uint8_t>(100, 1), "song.mp3"));
  source->Play();
  // A linear fade from full volume over 0.5 s is halfway, at 0.5, after one 0.25 s step.
  world.tweens().Volume(*source, 0, 0.5f).SetEase(Ease::Linear).SetId("StopMusic");
  Frames(1);
  EXPECT_FLOAT_EQ(source->volume(), 0.5f);
  Frames(1);
  EXPECT_FLOAT_EQ(source->volume(), 0);

  source->SetVolume(0.8f);
  auto click = AudioClip::Load(std::vector<uint8_t>(1, 1), "click.mp3");
  // The shot's own volume is multiplied by the source's: 0.8 * 0.5 = 0.4.
  source->PlayOneShot(click, 0.5f);
  source->mute = true;
  // A muted shot still reaches the device, at volume 0, so two are recorded.
  source->PlayOneShot(click);
  ASSERT_EQ(device.oneShots().size(), 2u);
  EXPECT_FLOAT_EQ(device.oneShots()[0].volume, 0.4f);
  EXPECT_FLOAT_EQ(device.oneShots()[1].volume, 0);
}

TEST_F(AudioFixture, HidingTheObjectStopsItAndPlayOnAwakeStartsItWhenShown) {
  source->SetClip(AudioClip::Load(std::vector<uint8_t>(100, 1), "song.mp3"));
  source->playOnAwake = true;
  source->Play();
  object->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  // Nothing calls Play again here; playOnAwake alone restarts the source.
  object->SetActive(true);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioFixture, ACopiedSourceHasItsOwnVoice) {
  source->SetClip(AudioClip::Load(std::vector<uint8_t>(100, 1), "song.mp3"));
  source->Play();
  GameObject* copy = world.Instantiate(*object);
  auto* copied = copy->GetComponent<AudioSource>();
  EXPECT_FALSE(copied->isPlaying());
  copied->Play();
  source->Stop();
  EXPECT_TRUE(copied->isPlaying());
  world.Destroy(*copy);
  world.Step(0.01f);
  // The voice left is the original's: stopping a source keeps its voice, while destroying the copy
  // gives its voice back.
  EXPECT_EQ(device.voiceCount(), 1);
}

}  // namespace
}  // namespace trilane
