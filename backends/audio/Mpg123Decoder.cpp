#include "backends/audio/Mpg123Decoder.h"

#include "backends/desktop/LocalFileSystem.h"
#include "backends/audio/Mp3Duration.h"

#include <mpg123.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <latch>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/Log.h"

namespace trilane {
namespace {

// The compressed bytes, read by libmpg123 through a seekable in-memory handle so that it
// can find the encoder's info frame and trim the delay and padding it announces.
struct MemoryStream {
  std::span<const std::uint8_t> bytes;
  std::size_t position = 0;
};

mpg123_ssize_t ReadMemory(void* handle, void* buffer, std::size_t size) {
  auto* stream = static_cast<MemoryStream*>(handle);
  const std::size_t count = std::min(size, stream->bytes.size() - stream->position);
  if (count == 0) return 0;  // also keeps an empty span's null data out of memcpy
  std::memcpy(buffer, stream->bytes.data() + stream->position, count);
  stream->position += count;
  return static_cast<mpg123_ssize_t>(count);
}

off_t SeekMemory(void* handle, off_t offset, int whence) {
  auto* stream = static_cast<MemoryStream*>(handle);
  off_t base = 0;
  if (whence == SEEK_CUR) base = static_cast<off_t>(stream->position);
  if (whence == SEEK_END) base = static_cast<off_t>(stream->bytes.size());
  const off_t target = base + offset;
  if (target < 0 || target > static_cast<off_t>(stream->bytes.size())) return -1;
  stream->position = static_cast<std::size_t>(target);
  return target;
}

struct HandleDeleter {
  void operator()(mpg123_handle* handle) const {
    mpg123_close(handle);
    mpg123_delete(handle);
  }
};
using Handle = std::unique_ptr<mpg123_handle, HandleDeleter>;

std::string ErrorText(const char* what, mpg123_handle* handle) {
  return std::string("mp3 decoding: ") + what + ": " + mpg123_strerror(handle);
}

// Accepts every rate libmpg123 knows, but only mono float output, so the library itself
// down-mixes (before synthesis, which also halves its work) and never resamples.
Status ConfigureHandle(mpg123_handle* handle) {
  const long flags = MPG123_GAPLESS | MPG123_MONO_MIX | MPG123_QUIET | MPG123_NO_FRANKENSTEIN;
  if (mpg123_param(handle, MPG123_FLAGS, flags, 0) != MPG123_OK || mpg123_format_none(handle) != MPG123_OK)
    return Status::Failure(ErrorText("setting up", handle));
  const long* rates = nullptr;
  std::size_t rateCount = 0;
  mpg123_rates(&rates, &rateCount);
  for (std::size_t i = 0; i < rateCount; ++i) {
    if (mpg123_format(handle, rates[i], MPG123_MONO, MPG123_ENC_FLOAT_32) != MPG123_OK)
      return Status::Failure(ErrorText("setting the output format", handle));
  }
  return Status::Ok();
}

// A handle that reads `stream` (which must outlive it), set up by ConfigureHandle.
Result<Handle> OpenHandle(MemoryStream& stream) {
  int error = MPG123_OK;
  Handle handle(mpg123_new(nullptr, &error));
  if (!handle) return Result<Handle>::Failure(std::string("mp3 decoding: ") + mpg123_plain_strerror(error));
  if (Status configured = ConfigureHandle(handle.get()); !configured) return Result<Handle>::Failure(configured.error());
  if (mpg123_replace_reader_handle(handle.get(), ReadMemory, SeekMemory, nullptr) != MPG123_OK ||
      mpg123_open_handle(handle.get(), &stream) != MPG123_OK)
    return Result<Handle>::Failure(ErrorText("opening", handle.get()));
  return handle;
}

// The song's sample rate, read from its first frame.
Result<long> SampleRate(mpg123_handle* handle) {
  long rate = 0;
  int channels = 0;
  int encoding = 0;
  if (mpg123_getformat(handle, &rate, &channels, &encoding) != MPG123_OK)
    return Result<long>::Failure(ErrorText("no audio frame found", handle));
  return rate;
}

constexpr std::size_t kChunkSamples = 16384;
// An MPEG 1 layer III frame at its lowest rate, 32 kbit/s, and its highest sample rate, 48 kHz.
constexpr std::size_t kSmallestFrameBytes = 96;
// Shorter blocks would spend more on finding their start than they save.
constexpr double kShortestBlockSeconds = 20;

// Only there do blocks come out exactly as the decode from the start: on the lower rates
// of MPEG 2 and 2.5 a handle that has looked through the whole file decodes some samples
// a rounding step apart, and a chart must not depend on how many cores decoded its song.
bool IsMpeg1LayerIII(mpg123_handle* handle) {
  mpg123_frameinfo2 frame{};
  return mpg123_info2(handle, &frame) == MPG123_OK && frame.version == MPG123_1_0 && frame.layer == 3;
}

// Decodes the frames from `firstFrame` up to `endFrame` (-1: the end of the song) into
// their place in `out`, on a handle of its own. The handle scans the song and seeks while
// `out` is made; the block writes once `made` says so, and only into `length` samples. The
// seek decodes the frames just before `firstFrame` again to fill the synthesis filters;
// from an even frame the samples then come out exactly as a decode from the very start
// gives them. False when the block cannot be decoded whole, or when its frames do not add
// up to `length` (a damaged file).
bool DecodeBlock(std::span<const std::uint8_t> bytes, off_t firstFrame, off_t endFrame, off_t length, std::latch& made,
                 std::vector<float>& out) {
  MemoryStream stream{bytes};
  Result<Handle> handle = OpenHandle(stream);
  if (!handle) return false;
  mpg123_handle* h = handle.value().get();
  if (!SampleRate(h) || mpg123_scan(h) != MPG123_OK || mpg123_length(h) != length) return false;
  off_t end = length;
  if (endFrame >= 0 && (mpg123_seek_frame(h, endFrame, SEEK_SET) < 0 || (end = mpg123_tell(h)) < 0)) return false;
  if (mpg123_seek_frame(h, firstFrame, SEEK_SET) < 0) return false;
  off_t at = mpg123_tell(h);
  if (at < 0 || at > end) return false;
  made.wait();
  if (out.size() != static_cast<std::size_t>(length)) return false;  // it could not be made
  std::vector<float> chunk(kChunkSamples);
  while (at < end) {
    const auto wanted = static_cast<std::size_t>(std::min<off_t>(end - at, kChunkSamples));
    std::size_t bytesDone = 0;
    const int status = mpg123_read(h, reinterpret_cast<unsigned char*>(chunk.data()), wanted * sizeof(float), &bytesDone);
    const std::size_t got = bytesDone / sizeof(float);
    std::copy_n(chunk.begin(), got, out.begin() + at);
    at += static_cast<off_t>(got);
    if (status != MPG123_OK && status != MPG123_NEW_FORMAT) break;
  }
  return at == end;
}

// Decodes until the end of the stream. Damage after the first frames keeps what came
// before it (a player's cut-off download still has a playable start).
Result<std::vector<float>> ReadAllSamples(mpg123_handle* handle) {
  std::vector<float> samples;
  const off_t announced = mpg123_length(handle);
  if (announced > 0) samples.reserve(static_cast<std::size_t>(announced));
  std::vector<float> chunk(kChunkSamples);
  for (;;) {
    std::size_t bytesDone = 0;
    const int status = mpg123_read(handle, reinterpret_cast<unsigned char*>(chunk.data()), chunk.size() * sizeof(float), &bytesDone);
    samples.insert(samples.end(), chunk.begin(), chunk.begin() + bytesDone / sizeof(float));
    if (status == MPG123_DONE) break;
    if (status == MPG123_OK || status == MPG123_NEW_FORMAT) continue;
    if (samples.empty()) return Result<std::vector<float>>::Failure(ErrorText("reading", handle));
    Log::Warning(ErrorText("stopped early", handle));
    break;
  }
  return samples;
}

// Reading the frame headers takes a few milliseconds where decoding a long song would take
// seconds and gigabytes. Bytes whose length cannot be read are left to the decoder to judge.
Status RefuseTooLong(std::span<const std::uint8_t> bytes) {
  const Result<std::int64_t> milliseconds = Mp3Duration().BytesMilliseconds(bytes);
  if (!milliseconds || milliseconds.value() <= AudioDecoder::kLongestSeconds * 1000) return Status::Ok();
  return Status::Failure(std::string(AudioDecoder::kTooLong) + " (it plays " + std::to_string(milliseconds.value() / 60000) +
                         " minutes)");
}

}  // namespace

// The worker thread fills the outcome, then releases it with `done_`.
class Mpg123Decoder::Request final : public AudioDecodeRequest {
 public:
  [[nodiscard]] bool IsDone() const override { return done_.load(std::memory_order_acquire); }
  [[nodiscard]] std::shared_ptr<const DecodedAudio> Audio() const override { return IsDone() ? audio_ : nullptr; }
  [[nodiscard]] const std::string& Error() const override {
    static const std::string none;
    return IsDone() ? error_ : none;
  }

  void Run(const Mpg123Decoder& decoder, const std::vector<std::uint8_t>& bytes) {
    Result<DecodedAudio> decoded = decoder.Decode(bytes);
    if (decoded)
      audio_ = std::make_shared<const DecodedAudio>(std::move(decoded).value());
    else
      error_ = decoded.error();
    done_.store(true, std::memory_order_release);
  }

 private:
  std::atomic<bool> done_{false};
  std::shared_ptr<const DecodedAudio> audio_;
  std::string error_;
};

Mpg123Decoder::Mpg123Decoder(int threads) : threads_(std::max(1, threads)) {}

Mpg123Decoder::~Mpg123Decoder() {
  for (Worker& worker : workers_) worker.thread.join();
}

std::shared_ptr<const AudioDecodeRequest> Mpg123Decoder::StartDecode(std::vector<std::uint8_t> bytes) {
  JoinFinished();
  auto request = std::make_shared<Request>();
  std::thread thread([this, request, bytes = std::move(bytes)] { request->Run(*this, bytes); });
  workers_.push_back({request, std::move(thread)});
  return request;
}

bool Mpg123Decoder::Finished(const Worker& worker) {
  const std::shared_ptr<const Request> request = worker.request.lock();
  return !request || request->IsDone();
}

bool Mpg123Decoder::IsBusy() const {
  return std::any_of(workers_.begin(), workers_.end(), [](const Worker& worker) { return !Finished(worker); });
}

void Mpg123Decoder::JoinFinished() {
  std::erase_if(workers_, [](Worker& worker) {
    if (!Finished(worker)) return false;
    worker.thread.join();
    return true;
  });
}

Result<DecodedAudio> Mpg123Decoder::Decode(std::span<const std::uint8_t> bytes) const {
  static std::once_flag initialised;
  std::call_once(initialised, [] { mpg123_init(); });

  if (Status length = RefuseTooLong(bytes); !length) return Result<DecodedAudio>::Failure(length.error());
  MemoryStream stream{bytes};
  Result<Handle> opened = OpenHandle(stream);
  if (!opened) return Result<DecodedAudio>::Failure(opened.error());
  mpg123_handle* handle = opened.value().get();
  const Result<long> rate = SampleRate(handle);
  if (!rate) return Result<DecodedAudio>::Failure(rate.error());

  const off_t length = mpg123_length(handle);
  const std::int64_t announced = length > 0 ? length : 0;
  if (std::optional<std::vector<float>> samples = DecodeInBlocks(bytes, handle, rate.value()))
    return DecodedAudio{std::move(*samples), static_cast<int>(rate.value()), announced};
  Result<std::vector<float>> samples = ReadAllSamples(handle);
  if (!samples) return Result<DecodedAudio>::Failure(samples.error());
  return DecodedAudio{std::move(samples).value(), static_cast<int>(rate.value()), announced};
}

// Nothing when the song is too short to share out, or when a block fails: the decode from
// the start then keeps whatever a damaged file holds before its damage.
std::optional<std::vector<float>> Mpg123Decoder::DecodeInBlocks(std::span<const std::uint8_t> bytes, mpg123_handle* handle,
                                                                long rate) const {
  if (threads_ < 2 || !IsMpeg1LayerIII(handle)) return std::nullopt;
  // The length and frames the info frame announces: a damaged file is found out by a block
  // whose own scan disagrees. (A scan of this handle would make libmpg123 drop the gapless
  // trim of a damaged file, which the decode from the start must keep.)
  const off_t length = mpg123_length(handle);
  const off_t frames = mpg123_framelength(handle);
  const auto blocks = static_cast<int>(
      std::min<off_t>(threads_, static_cast<off_t>(static_cast<double>(length) / (kShortestBlockSeconds * rate))));
  // Announced frames that the bytes cannot hold are a damaged (or made-up) info frame: no
  // buffer of the length it claims.
  if (blocks < 2 || frames < 2 * blocks || static_cast<std::size_t>(frames) * kSmallestFrameBytes > bytes.size())
    return std::nullopt;

  const auto firstFrameOf = [&](int block) -> off_t { return block == blocks ? -1 : frames * block / blocks / 2 * 2; };
  std::vector<char> whole(static_cast<std::size_t>(blocks), 0);
  std::vector<float> samples;
  std::latch made(1);
  {
    // A song's buffer takes about as long to clear as the blocks take to find their start
    // (tens of milliseconds, mostly the memory's first touch): the two at once. The blocks
    // are let go before they are waited for, also when a thread or the buffer cannot be had.
    std::vector<std::jthread> decoders;
    const struct LetGo {
      std::latch& made;
      ~LetGo() { made.count_down(); }
    } letGo{made};
    for (int block = 0; block < blocks; ++block)
      decoders.emplace_back([&, block] {
        whole[block] = DecodeBlock(bytes, firstFrameOf(block), firstFrameOf(block + 1), length, made, samples);
      });
    samples.resize(static_cast<std::size_t>(length));
  }
  if (std::find(whole.begin(), whole.end(), 0) != whole.end()) return std::nullopt;
  return samples;
}

// A folder, a device, a pipe, an unreadable file or one too large for a song is refused by the read.
Result<DecodedAudio> Mpg123Decoder::DecodeFile(const std::string& path) const {
  Result<std::string> bytes = LocalFileSystem().ReadFile(path);
  if (!bytes) return Result<DecodedAudio>::Failure(bytes.error());
  const std::string& data = bytes.value();
  Result<DecodedAudio> audio = Decode({reinterpret_cast<const std::uint8_t*>(data.data()), data.size()});
  if (!audio) return Result<DecodedAudio>::Failure("cannot decode " + path + ": " + audio.error());
  return audio;
}

}  // namespace trilane
