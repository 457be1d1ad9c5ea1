/*
 * Decodes an audio file to mono float samples with mpg123 and measures them, using aubio to find
 * onsets. Decode fills the samples, rate and peak that the measurements read, and returns a
 * failure with a message when a file cannot be opened or read to its end.
 */
#include "tests/content/TestAudio.h"

#include <aubio/aubio.h>
#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace trilane {

Result<TestAudio> TestAudio::Decode(const std::string& path) {
  using R = Result<TestAudio>;
  int error = MPG123_OK;
  // The deleter frees the decoder on every return, the early failures included.
  std::unique_ptr<mpg123_handle, void (*)(mpg123_handle*)> handle(mpg123_new(nullptr, &error), mpg123_delete);
  if (!handle) return R::Failure("mpg123 would not start");
  mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0);
  // Clears the default formats so that only the float ones added below can be chosen. The read
  // loop treats its buffer as floats, and 16-bit output would be misread.
  mpg123_format_none(handle.get());
  for (long rate : {44100L, 48000L, 22050L})
    mpg123_format(handle.get(), rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
  if (mpg123_open(handle.get(), path.c_str()) != MPG123_OK) return R::Failure("cannot open " + path);
  long rate = 0;
  int channels = 0, encoding = 0;
  if (mpg123_getformat(handle.get(), &rate, &channels, &encoding) != MPG123_OK) return R::Failure("no audio in " + path);
  TestAudio audio;
  audio.rate_ = rate;
  std::vector<float> block(8192);
  for (;;) {
    std::size_t bytes = 0;
    const int status = mpg123_read(handle.get(), block.data(), block.size() * sizeof(float), &bytes);
    const std::size_t samples = bytes / sizeof(float);
    // Walks whole frames, one sample per channel, so a stereo block of 8192 floats adds 4096 mono
    // samples.
    for (std::size_t i = 0; i + static_cast<std::size_t>(channels) <= samples; i += static_cast<std::size_t>(channels)) {
      float sum = 0;
      for (int c = 0; c < channels; ++c) {
        sum += block[i + static_cast<std::size_t>(c)];
        // Measured per channel because mixing can hide a peak: 1.0 and -1.0 average to 0.
        audio.peak_ = std::max(audio.peak_, std::abs(block[i + static_cast<std::size_t>(c)]));
      }
      audio.mono_.push_back(sum / static_cast<float>(channels));
    }
    // Checked only after the samples are stored, since the final read may still deliver some.
    if (status == MPG123_DONE) break;
    if (status != MPG123_OK && status != MPG123_NEW_FORMAT) return R::Failure("broken audio in " + path);
  }
  mpg123_close(handle.get());
  return audio;
}

double TestAudio::Rms() const {
  double sum = 0;
  for (float s : mono_) sum += static_cast<double>(s) * s;
  return mono_.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(mono_.size()));
}

std::vector<double> TestAudio::Onsets() const {
  constexpr uint_t kHop = 256;
  aubio_onset_t* onset = new_aubio_onset("hfc", 1024, kHop, static_cast<uint_t>(rate_));
  aubio_onset_set_threshold(onset, 0.3f);
  fvec_t* input = new_fvec(kHop);
  fvec_t* output = new_fvec(1);
  std::vector<double> times;
  // The detector takes exactly 256 samples at a time, so a shorter rest at the end is left out.
  for (std::size_t first = 0; first + kHop <= mono_.size(); first += kHop) {
    std::copy(mono_.begin() + static_cast<long>(first), mono_.begin() + static_cast<long>(first + kHop), input->data);
    aubio_onset_do(onset, input, output);
    if (output->data[0] != 0) times.push_back(aubio_onset_get_last_s(onset));
  }
  // These are plain C objects without an owner, so an early return added above would leak them.
  del_fvec(output);
  del_fvec(input);
  del_aubio_onset(onset);
  return times;
}

}  // namespace trilane
