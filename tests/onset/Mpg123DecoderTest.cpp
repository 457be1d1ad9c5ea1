/*
 * Round-trips synthetic PCM through LAME and the decoder, then compares the sample rate, sample
 * count and click times with what went in. Decoding is driven from bytes in memory, from a path,
 * and through StartDecode, whose request is polled until done and then yields either audio or an
 * error. Long songs are decoded with several thread counts and must agree exactly with the
 * single-threaded result. Cut, foreign and overlong input, and the lifetimes of requests and
 * decoder, are checked as well.
 */
#include "backends/audio/Mpg123Decoder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numbers>

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/Log.h"
#include "tests/support/Mp3Fixture.h"
#include "tests/support/TempFolder.h"

namespace trilane {
namespace {

using test_support::ClickStarts;
using test_support::ClickTrain;
using test_support::EncodeMp3;
using test_support::Pcm;

// The smallest gap is 0.469 s, well over the 100 ms of quiet that ClickStarts needs before it
// counts a new click. The space between 1.2 and 1.9 matters too: a 3 s song cut in half ends near
// 1.5 s, so exactly three clicks survive.
const std::vector<double> kClickTimes = {0.25, 0.731, 1.2, 1.9, 2.5};

void ExpectClicksAt(const DecodedAudio& audio, const std::vector<double>& times) {
  const std::vector<double> starts = ClickStarts(audio.samples, audio.sampleRate);
  // The counts must agree before the loop indexes both vectors. A failed ASSERT leaves only this
  // helper, and the calling test goes on.
  ASSERT_EQ(starts.size(), times.size());
  for (std::size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(starts[i], times[i], 0.005) << "click " << i;
}

class DecoderAtRate : public testing::TestWithParam<int> {};

// Gapless decoding gives back exactly the encoded samples, so times match what was heard.
TEST_P(DecoderAtRate, ClickTrainComesBackAtItsTimesWithItsLength) {
  const int rate = GetParam();
  Pcm pcm{ClickTrain(rate, 3.0, kClickTimes), {}, rate};
  Result<DecodedAudio> audio = Mpg123Decoder().Decode(EncodeMp3(pcm));
  ASSERT_TRUE(audio) << audio.error();
  EXPECT_EQ(audio.value().sampleRate, rate);
  EXPECT_EQ(audio.value().samples.size(), pcm.left.size());
  ExpectClicksAt(audio.value(), kClickTimes);
}

// Tones and noise in every frame, so that any block boundary would show.
std::vector<float> BusySignal(int rate, double seconds) {
  std::vector<float> samples(static_cast<std::size_t>(rate * seconds));
  unsigned noise = 1;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    // Unsigned arithmetic wraps modulo 2^32, so the sequence is the same on every run. Divided by
    // 2^32 and centred, it adds at most 0.025 to a tone of 0.3, which keeps the signal far from
    // clipping.
    noise = noise * 1664525u + 1013904223u;
    samples[i] = static_cast<float>(0.3 * std::sin(2 * std::numbers::pi * (220 + 40 * std::sin(t)) * t) +
                                    0.05 * (static_cast<double>(noise) / 4294967296.0 - 0.5));
  }
  return samples;
}

// A long song is decoded in blocks on several threads; a damaged one falls back to the
// decode from the start, which keeps what lies before the damage.
TEST_P(DecoderAtRate, ALongSongDecodedInBlocksIsTheSameSampleForSample) {
  const int rate = GetParam();
  const Pcm pcm{BusySignal(rate, 85), {}, rate};
  std::vector<std::uint8_t> bytes = EncodeMp3(pcm);
  // The single-threaded decode is the reference for the block decodes below, so its length is
  // checked against the input first.
  const Result<DecodedAudio> whole = Mpg123Decoder(1).Decode(bytes);
  ASSERT_TRUE(whole) << whole.error();
  ASSERT_EQ(whole.value().samples.size(), pcm.left.size());
  for (int threads : {2, 4}) {
    const Result<DecodedAudio> blocks = Mpg123Decoder(threads).Decode(bytes);
    ASSERT_TRUE(blocks) << blocks.error();
    // Compared without tolerance: at 44100 Hz the 85 s are 3,748,500 samples, and each must be
    // equal whatever the number of threads.
    EXPECT_TRUE(blocks.value().samples == whole.value().samples) << threads << " threads";
  }

  // At a constant bit rate a share of the bytes is the same share of the time, so 60% of 85 s
  // leaves about 51 s.
  bytes.resize(bytes.size() * 6 / 10);
  ScopedLogCapture log;
  const Result<DecodedAudio> cut = Mpg123Decoder(4).Decode(bytes);
  ASSERT_TRUE(cut) << cut.error();
  EXPECT_NEAR(cut.value().LengthSeconds(), 85 * 0.6, 1.0);
  EXPECT_TRUE(cut.value().samples == Mpg123Decoder(1).Decode(bytes).value().samples);
}

// 22050 Hz is an MPEG-2 rate with 576 samples per Layer III frame, while 44100 and 48000 are
// MPEG-1 with 1152, so both frame sizes are covered.
INSTANTIATE_TEST_SUITE_P(Rates, DecoderAtRate, testing::Values(22050, 44100, 48000));

TEST(Mpg123Decoder, StereoWithOneSilentChannelIsMixedToMono) {
  const std::vector<float> clicks = ClickTrain(44100, 3.0, kClickTimes);
  Pcm pcm{clicks, std::vector<float>(clicks.size(), 0.0f), 44100};
  Result<DecodedAudio> audio = Mpg123Decoder().Decode(EncodeMp3(pcm, 192));
  ASSERT_TRUE(audio) << audio.error();
  ExpectClicksAt(audio.value(), kClickTimes);
  float loudest = 0;
  for (float x : audio.value().samples) loudest = std::max(loudest, std::fabs(x));
  // Clicks peak at 0.8 by default, and averaging with a silent channel gives 0.4. The margin
  // allows for lossy coding.
  EXPECT_NEAR(loudest, 0.4f, 0.1f);  // the mix halves a channel that plays alone
}

TEST(Mpg123Decoder, SilenceDecodesToSilence) {
  Pcm pcm{std::vector<float>(44100 * 2, 0.0f), {}, 44100};
  Result<DecodedAudio> audio = Mpg123Decoder().Decode(EncodeMp3(pcm));
  ASSERT_TRUE(audio) << audio.error();
  EXPECT_EQ(audio.value().samples.size(), pcm.left.size());
  // ASSERT stops at the first loud sample instead of reporting up to 88,200 failures.
  for (float x : audio.value().samples) ASSERT_LT(std::fabs(x), 1e-4f);
}

// A download cut short keeps the audio before the cut.
TEST(Mpg123Decoder, TruncatedFileKeepsItsStart) {
  Pcm pcm{ClickTrain(44100, 3.0, kClickTimes), {}, 44100};
  std::vector<std::uint8_t> bytes = EncodeMp3(pcm);
  bytes.resize(bytes.size() / 2);
  ScopedLogCapture log;
  Result<DecodedAudio> audio = Mpg123Decoder().Decode(bytes);
  ASSERT_TRUE(audio) << audio.error();
  const double length = audio.value().LengthSeconds();
  // Half the bytes are about 1.5 s of the 3 s; the 0.2 s either side allows for whole frames and
  // the encoder's padding.
  EXPECT_GT(length, 1.3);
  EXPECT_LT(length, 1.7);
  ExpectClicksAt(audio.value(), {0.25, 0.731, 1.2});
}

TEST(Mpg123Decoder, BytesWithoutAudioAreAnError) {
  // The wave header holds zero bytes, so its length of 16 is given explicitly; built from the bare
  // literal, the string would end at the first zero, after five characters.
  std::vector<std::pair<std::string, std::string>> cases = {
      {"empty", ""},
      {"text", "{\"noteDatas\":[]}\nthis is a chart, not a song\n"},
      {"wave header only", std::string("RIFF\x24\0\0\0WAVEfmt ", 16)},
  };
  std::string noise(64 * 1024, '\0');
  unsigned state = 7;
  // The top byte of the state is used because the low bits of such a generator repeat after short
  // periods. The fixed seed gives the same bytes on every run.
  for (char& c : noise) c = static_cast<char>((state = state * 1103515245u + 12345u) >> 24);
  cases.emplace_back("random bytes", noise);
  for (const auto& [name, text] : cases) {
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    Result<DecodedAudio> audio = Mpg123Decoder().Decode(bytes);
    EXPECT_FALSE(audio) << name;
    if (!audio) {
      EXPECT_THAT(audio.error(), testing::StartsWith("mp3 decoding: ")) << name;
    }
  }
}

// The same bare frames decode when the song is short and are refused, undecoded, past the hour.
TEST(Mpg123Decoder, ASongLongerThanAnHourIsRefusedBeforeDecoding) {
  const Result<DecodedAudio> minute = Mpg123Decoder().Decode(test_support::SilentFrames(60));
  ASSERT_TRUE(minute) << minute.error();
  EXPECT_NEAR(minute.value().LengthSeconds(), 60, 0.1);

  const Result<DecodedAudio> hourAndMinute = Mpg123Decoder().Decode(test_support::SilentFrames(61 * 60));
  ASSERT_FALSE(hourAndMinute);
  EXPECT_TRUE(hourAndMinute.error().starts_with(AudioDecoder::kTooLong)) << hourAndMinute.error();
  EXPECT_NE(hourAndMinute.error().find("61 minutes"), std::string::npos) << hourAndMinute.error();
}

TEST(Mpg123Decoder, DecodeFileReadsTheWholeFileAndReportsAMissingOne) {
  test_support::TempFolder folder;
  Pcm pcm{ClickTrain(44100, 3.0, kClickTimes), {}, 44100};
  const std::string path = folder.Write("song one.mp3", test_support::AsText(EncodeMp3(pcm)));
  Result<DecodedAudio> audio = Mpg123Decoder().DecodeFile(path);
  ASSERT_TRUE(audio) << audio.error();
  ExpectClicksAt(audio.value(), kClickTimes);

  Result<DecodedAudio> missing = Mpg123Decoder().DecodeFile(folder / "missing.mp3");
  ASSERT_FALSE(missing);
  EXPECT_THAT(missing.error(), testing::HasSubstr("missing.mp3"));
}

// Polls with a 60 s deadline, so a request that never finishes fails the test instead of hanging
// it.
void WaitUntilDone(const AudioDecodeRequest& request) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!request.IsDone() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  ASSERT_TRUE(request.IsDone());
}

TEST(Mpg123Decoder, StartDecodeDecodesOnAWorkerThread) {
  Pcm pcm{ClickTrain(44100, 3.0, kClickTimes), {}, 44100};
  const std::vector<std::uint8_t> bytes = EncodeMp3(pcm);
  const std::string text = "not an mp3";
  Mpg123Decoder decoder;
  const auto song = decoder.StartDecode(bytes);
  const auto notSong = decoder.StartDecode({text.begin(), text.end()});
  WaitUntilDone(*song);
  WaitUntilDone(*notSong);

  ASSERT_TRUE(song->Audio()) << song->Error();
  // The worker's result must equal a direct Decode of the same bytes, sample for sample.
  EXPECT_EQ(song->Audio()->samples, decoder.Decode(bytes).value().samples);
  EXPECT_FALSE(notSong->Audio());
  EXPECT_THAT(notSong->Error(), testing::StartsWith("mp3 decoding: "));
}

// A song's samples are tens of megabytes: they go with the last request that holds them,
// while the decoder lives on for the next song.
TEST(Mpg123Decoder, TheSamplesGoOnceTheirRequestIsDropped) {
  Mpg123Decoder decoder;
  auto request = decoder.StartDecode(test_support::SilentFrames(10));
  WaitUntilDone(*request);
  // A weak_ptr watches the samples without keeping them alive. That they have not expired on the
  // next line shows that the request holds them.
  const std::weak_ptr<const DecodedAudio> samples = request->Audio();
  ASSERT_FALSE(samples.expired());
  request.reset();
  // The worker lets go of its own hold as its thread ends.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!samples.expired() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  EXPECT_TRUE(samples.expired());
}

TEST(Mpg123Decoder, DestroyingTheDecoderWaitsForItsDecodes) {
  Pcm pcm{ClickTrain(44100, 60.0, kClickTimes), {}, 44100};
  const std::vector<std::uint8_t> bytes = EncodeMp3(pcm);
  std::shared_ptr<const AudioDecodeRequest> request;
  {
    // The decoder dies at the end of this block, and nothing polls the request. A minute of audio
    // makes it likely that the decode is still running then, so IsDone right afterwards depends on
    // the destructor having waited. The request outlives the decoder and still gives the full
    // audio.
    Mpg123Decoder decoder;
    request = decoder.StartDecode(bytes);
  }
  ASSERT_TRUE(request->IsDone());
  ASSERT_TRUE(request->Audio());
  EXPECT_EQ(request->Audio()->samples.size(), pcm.left.size());
}

}  // namespace
}  // namespace trilane
