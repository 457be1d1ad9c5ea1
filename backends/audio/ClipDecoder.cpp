/*
 * Decode looks at the first bytes to choose between the WAV and the MP3 path. Both hand on a Pcm,
 * the samples with the format they are in, and Convert brings that to output_. A failure in any
 * step ends the decode with its reason.
 */
#include "backends/audio/ClipDecoder.h"

#include <SDL2/SDL.h>
#include <mpg123.h>

#include <climits>
#include <cstring>
#include <memory>
#include <mutex>

namespace trilane {
namespace {

// Bytes 4 to 7 are skipped because they hold the RIFF chunk's size, which differs from file to
// file. The size test comes first so that neither comparison reads past a short clip.
bool IsWav(std::span<const uint8_t> bytes) {
  return bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 && std::memcmp(bytes.data() + 8, "WAVE", 4) == 0;
}

using Mpg123Handle = std::unique_ptr<mpg123_handle, decltype(&mpg123_delete)>;

// 16-bit samples at the file's own rate and channels: the one conversion comes after.
Status ConfigureMp3(mpg123_handle* handle) {
  const long flags = MPG123_GAPLESS | MPG123_QUIET | MPG123_NO_FRANKENSTEIN;
  // Clearing the accepted formats first leaves just the 16-bit ones added below.
  if (mpg123_param(handle, MPG123_FLAGS, flags, 0) != MPG123_OK || mpg123_format_none(handle) != MPG123_OK)
    return Status::Failure(mpg123_strerror(handle));
  const long* rates = nullptr;
  size_t rateCount = 0;
  mpg123_rates(&rates, &rateCount);
  for (size_t i = 0; i < rateCount; ++i)
    if (mpg123_format(handle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16) != MPG123_OK)
      return Status::Failure(mpg123_strerror(handle));
  return Status::Ok();
}

}  // namespace

Result<std::vector<uint8_t>> ClipDecoder::Decode(std::span<const uint8_t> bytes) const {
  Result<Pcm> pcm = IsWav(bytes) ? DecodeWav(bytes) : DecodeMp3(bytes);
  if (!pcm) return Result<std::vector<uint8_t>>::Failure(pcm.error());
  return Convert(std::move(pcm).value());
}

Result<ClipDecoder::Pcm> ClipDecoder::DecodeMp3(std::span<const uint8_t> bytes) {
  static std::once_flag initialised;
  std::call_once(initialised, [] { mpg123_init(); });
  int error = MPG123_OK;
  Mpg123Handle handle(mpg123_new(nullptr, &error), &mpg123_delete);
  if (!handle) return Result<Pcm>::Failure(mpg123_plain_strerror(error));
  if (Status configured = ConfigureMp3(handle.get()); !configured) return Result<Pcm>::Failure(configured.error());
  // The whole clip is fed at once, so a later request for more data means the end.
  if (mpg123_open_feed(handle.get()) != MPG123_OK || mpg123_feed(handle.get(), bytes.data(), bytes.size()) != MPG123_OK)
    return Result<Pcm>::Failure(mpg123_strerror(handle.get()));

  Pcm pcm{{}, {0, AUDIO_S16SYS, 0}};
  std::vector<uint8_t> block(1 << 16);
  for (;;) {
    size_t done = 0;
    const int status = mpg123_read(handle.get(), block.data(), block.size(), &done);
    // Appended before the status is looked at, since a read that ends the stream can still deliver
    // samples.
    pcm.bytes.insert(pcm.bytes.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(done));
    if (status == MPG123_OK) continue;
    // The first read reports a new format with no samples yet, so the loop goes on to fetch rate
    // and channels. Once samples are held, another format change ends it, because a Pcm has one
    // format.
    if (status != MPG123_NEW_FORMAT || !pcm.bytes.empty()) break;  // the end, or damage: keep what came before
    long rate = 0;
    int encoding = 0;
    mpg123_getformat(handle.get(), &rate, &pcm.format.channels, &encoding);
    pcm.format.rate = static_cast<int>(rate);
  }
  if (pcm.bytes.empty() || pcm.format.rate <= 0) return Result<Pcm>::Failure("no MP3 audio found");
  return pcm;
}

Result<ClipDecoder::Pcm> ClipDecoder::DecodeWav(std::span<const uint8_t> bytes) {
  if (bytes.size() > INT_MAX) return Result<Pcm>::Failure("too large");
  SDL_AudioSpec spec;
  Uint8* samples = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, &spec, &samples, &length))
    return Result<Pcm>::Failure(SDL_GetError());
  Pcm pcm{{samples, samples + length}, {spec.freq, spec.format, spec.channels}};
  SDL_FreeWAV(samples);
  if (pcm.bytes.empty()) return Result<Pcm>::Failure("no samples in the WAV file");
  return pcm;
}

// All at once: converting in pieces rounds every piece and the clip drifts.
Result<std::vector<uint8_t>> ClipDecoder::Convert(Pcm pcm) const {
  using R = Result<std::vector<uint8_t>>;
  SDL_AudioCVT cvt;
  const int needed = SDL_BuildAudioCVT(&cvt, pcm.format.sampleFormat, static_cast<Uint8>(pcm.format.channels),
                                       pcm.format.rate, output_.sampleFormat, static_cast<Uint8>(output_.channels),
                                       output_.rate);
  if (needed < 0) return R::Failure(std::string("cannot convert it: ") + SDL_GetError());
  if (needed == 0) return std::move(pcm.bytes);
  const size_t length = pcm.bytes.size();
  // SDL counts in int, and the buffer must hold the largest stage of the conversion. Mono to
  // stereo with nothing else changed has len_mult 2, so 1,000 bytes get a 2,000-byte buffer.
  if (length > static_cast<size_t>(INT_MAX / cvt.len_mult)) return R::Failure("too long to convert");
  pcm.bytes.resize(length * cvt.len_mult);
  // Taken after the resize, which may move the storage. cvt.len is the length of the source, not
  // of the enlarged buffer.
  cvt.buf = pcm.bytes.data();
  cvt.len = static_cast<int>(length);
  if (SDL_ConvertAudio(&cvt) != 0) return R::Failure(std::string("cannot convert it: ") + SDL_GetError());
  // The result can be shorter than the working buffer, so the rest is cut off.
  pcm.bytes.resize(static_cast<size_t>(cvt.len_cvt));
  pcm.bytes.shrink_to_fit();
  return std::move(pcm.bytes);
}

}  // namespace trilane
