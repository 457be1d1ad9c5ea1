/*
 * Runs a whole stereo buffer through LAME and returns the MP3 bytes, or a Failure at the first
 * step that goes wrong. The order is fixed by LAME: settings, lame_init_params, blocks of samples,
 * flush, and last the tag, which is written over the frame reserved at the start.
 */
#include "tools/trilane-content/Mp3Encoder.h"

#include <lame/lame.h>

#include <memory>

namespace trilane {

Result<std::vector<unsigned char>> Mp3Encoder::Encode(const StereoBuffer& audio) const {
  // The deleter closes the encoder on each return path, including the failures.
  std::unique_ptr<lame_global_flags, int (*)(lame_global_flags*)> lame(lame_init(), lame_close);
  if (!lame) return Result<std::vector<unsigned char>>::Failure("the MP3 encoder could not start");
  lame_set_in_samplerate(lame.get(), rate_);
  // Equal input and output rates keep LAME from resampling.
  lame_set_out_samplerate(lame.get(), rate_);
  lame_set_num_channels(lame.get(), 2);
  lame_set_mode(lame.get(), JOINT_STEREO);
  lame_set_brate(lame.get(), kbps_);
  lame_set_quality(lame.get(), 3);
  // Despite its name this also matters at a constant bit rate: it makes LAME reserve the first
  // frame for the tag.
  lame_set_bWriteVbrTag(lame.get(), 1);
  if (lame_init_params(lame.get()) < 0)
    return Result<std::vector<unsigned char>>::Failure("the MP3 encoder refused its settings");

  std::vector<unsigned char> mp3;
  constexpr std::size_t kChunk = 8192;
  // LAME's worst case for one call is 1.25 times the samples plus 7200 bytes, here 10240 + 7200 =
  // 17440. The flush below needs up to 7200 bytes, so the same buffer serves it.
  std::vector<unsigned char> scratch(kChunk * 5 / 4 + 7200);
  for (std::size_t first = 0; first < audio.Frames(); first += kChunk) {
    const std::size_t count = std::min(kChunk, audio.Frames() - first);
    const int written = lame_encode_buffer_ieee_float(lame.get(), audio.left.data() + first, audio.right.data() + first,
                                                      static_cast<int>(count), scratch.data(), static_cast<int>(scratch.size()));
    if (written < 0) return Result<std::vector<unsigned char>>::Failure("the MP3 encoder failed on a block");
    mp3.insert(mp3.end(), scratch.begin(), scratch.begin() + written);
  }
  const int tail = lame_encode_flush(lame.get(), scratch.data(), static_cast<int>(scratch.size()));
  if (tail < 0) return Result<std::vector<unsigned char>>::Failure("the MP3 encoder failed to finish");
  mp3.insert(mp3.end(), scratch.begin(), scratch.begin() + tail);
  // The first frame was reserved for the tag that carries the delay and padding.
  std::vector<unsigned char> tag(8192);
  // The tag is only complete after the flush. A size of 0 means there is none, and the stream is
  // left as it is.
  const std::size_t tagSize = lame_get_lametag_frame(lame.get(), tag.data(), tag.size());
  if (tagSize > 0 && tagSize <= mp3.size()) std::copy(tag.begin(), tag.begin() + static_cast<long>(tagSize), mp3.begin());
  return mp3;
}

}  // namespace trilane
