/*
 * Decodes whole files held in memory and checks the card-format samples that come out. Clicks at
 * known times are encoded to MP3, decoded and located again, which tests length and timing
 * together. A WAV tone checks the conversion by size alone, and damaged input checks the exact
 * error text or how much of the song survives.
 */
#include <gtest/gtest.h>

#include "backends/audio/ClipDecoder.h"
#include "tests/support/Mp3Fixture.h"
#include "tests/support/ToneAudio.h"

namespace trilane {
namespace {

using test_support::ClickStarts;
using test_support::ClickTrain;
using test_support::EncodeMp3;
using test_support::Pcm;

// Two channels of 16 bits make 4 bytes per frame; the divisions and products by 4 below rest on
// this.
const PcmFormat kCard{44100, AUDIO_S16SYS, 2};
const std::vector<double> kClicks = {0.5, 4.5, 9.5};

// The left channel of decoded card samples.
std::vector<float> Left(const std::vector<uint8_t>& samples) {
  const auto* s = reinterpret_cast<const int16_t*>(samples.data());
  std::vector<float> left(samples.size() / 4);
  for (size_t i = 0; i < left.size(); ++i) left[i] = static_cast<float>(s[2 * i]) / 32768;
  return left;
}

// Every source rate and layout lands in the card's format with its length and its sounds
// where the file has them, to the sample.
TEST(ClipDecoderTest, Mp3AtAnyRateKeepsItsLengthAndTiming) {
  for (const int rate : {22050, 32000, 44100, 48000}) {
    for (const bool stereo : {false, true}) {
      SCOPED_TRACE(std::to_string(rate) + (stereo ? " stereo" : " mono"));
      Pcm pcm{ClickTrain(rate, 10.0, kClicks), {}, rate};
      if (stereo) pcm.right = pcm.left;
      Result<std::vector<uint8_t>> decoded = ClipDecoder(kCard).Decode(EncodeMp3(pcm));
      ASSERT_TRUE(decoded) << decoded.error();
      const std::vector<float> left = Left(decoded.value());
      // Half a millisecond is about 22 samples at 44100 Hz, whereas an MP3 frame lasts about 26
      // ms, so codec padding left in the output would fail here.
      EXPECT_NEAR(static_cast<double>(left.size()) / kCard.rate, 10.0, 0.0005);
      const std::vector<double> starts = ClickStarts(left, kCard.rate);
      // This must stop the test on a mismatch, because the loop below indexes starts by the size
      // of kClicks.
      ASSERT_EQ(starts.size(), kClicks.size());
      for (size_t i = 0; i < kClicks.size(); ++i) EXPECT_NEAR(starts[i], kClicks[i], 0.0005);
    }
  }
}

TEST(ClipDecoderTest, WavIsConvertedToTheCardsFormat) {
  const std::vector<uint8_t> wav = test_support::ToneWav({.seconds = 1.5f, .rate = 22050, .stereo = false});
  Result<std::vector<uint8_t>> decoded = ClipDecoder(kCard).Decode(wav);
  ASSERT_TRUE(decoded) << decoded.error();
  // 1.5 s at 44100 Hz is 66150 frames of 4 bytes, 264600 bytes in all, though the source has half
  // the rate and one channel.
  EXPECT_EQ(decoded.value().size(), 66150u * 4);
}

TEST(ClipDecoderTest, BrokenBytesFailWithTheReasonAndACutSongKeepsItsStart) {
  std::vector<uint8_t> cutWav = test_support::ToneWav({.seconds = 0.1f});
  // Twenty bytes end right after the first chunk's header, before its contents.
  cutWav.resize(20);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    std::string error;
  };
  const Case cases[] = {
      {"text", {'n', 'o', 't', 'e', 's', ':', ' ', '1', '2'}, "no MP3 audio found"},
      {"tag and junk", {'I', 'D', '3', 3, 0, 0, 0, 0, 0, 10, 0xFF, 0xFB, 0x17, 0x42, 1, 2, 3}, "no MP3 audio found"},
      {"cut WAV header", cutWav, "Could not seek to WAVE chunk header"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Result<std::vector<uint8_t>> decoded = ClipDecoder(kCard).Decode(c.bytes);
    ASSERT_FALSE(decoded);
    EXPECT_EQ(decoded.error(), c.error);
  }

  std::vector<uint8_t> song = EncodeMp3({ClickTrain(44100, 10.0, kClicks), {}, 44100});
  // Half the bytes should give about half of the 10 s; the 0.1 s of slack allows for a cut inside
  // a frame.
  song.resize(song.size() / 2);
  Result<std::vector<uint8_t>> start = ClipDecoder(kCard).Decode(song);
  ASSERT_TRUE(start) << start.error();
  EXPECT_NEAR(static_cast<double>(start.value().size()) / 4 / kCard.rate, 5.0, 0.1);
  // The click at 0.5 s lies well before the cut, so its timing must be as exact as in a whole
  // song.
  EXPECT_NEAR(ClickStarts(Left(start.value()), kCard.rate).at(0), kClicks[0], 0.0005);
}

}  // namespace
}  // namespace trilane
