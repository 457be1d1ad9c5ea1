#include "backends/Mpg123Decoder.h"

#include "backends/LocalFileSystem.h"
#include "backends/Mp3Duration.h"

#include <mpg123.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>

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
  // Any whence other than the two below counts from the start.
  off_t base = 0;
  if (whence == SEEK_CUR) base = static_cast<off_t>(stream->position);
  if (whence == SEEK_END) base = static_cast<off_t>(stream->bytes.size());
  const off_t target = base + offset;
  // Refusing a target outside the data keeps the position within it, which the subtraction in
  // ReadMemory relies on.
  if (target < 0 || target > static_cast<off_t>(stream->bytes.size())) return -1;
  stream->position = static_cast<std::size_t>(target);
  return target;
}

// Lets every early return in Decode release the handle, whether or not a stream was opened on it.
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
  // A new handle accepts many output formats. Clearing them first leaves only those added below,
  // so the output cannot come in another encoding or in stereo.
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

// Decodes until the end of the stream. Damage after the first frames keeps what came
// before it (a player's cut-off download still has a playable start).
Result<std::vector<float>> ReadAllSamples(mpg123_handle* handle) {
  std::vector<float> samples;
  const off_t announced = mpg123_length(handle);
  // The announced length only saves reallocations; it may be unknown or negative, and the loop
  // below takes whatever really comes.
  if (announced > 0) samples.reserve(static_cast<std::size_t>(announced));
  std::vector<float> chunk(16384);
  for (;;) {
    std::size_t bytesDone = 0;
    const int status = mpg123_read(handle, reinterpret_cast<unsigned char*>(chunk.data()), chunk.size() * sizeof(float), &bytesDone);
    // Samples are kept before the status is looked at, since the call that reports the end or an
    // error can still deliver some. The count is in bytes: 4096 of them are 1024 floats.
    samples.insert(samples.end(), chunk.begin(), chunk.begin() + bytesDone / sizeof(float));
    if (status == MPG123_DONE) break;
    // A format notice is not an error and may come without samples, so reading goes on.
    if (status == MPG123_OK || status == MPG123_NEW_FORMAT) continue;
    // Damage is a failure only when nothing was decoded; otherwise it is logged and the samples so
    // far are the result.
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
  // The acquire pairs with the release in Run: a thread that sees true also sees the finished
  // audio and error.
  [[nodiscard]] bool IsDone() const override { return done_.load(std::memory_order_acquire); }
  // Checks the flag before touching the pointer, which the worker may still be writing. Null
  // therefore means either not done yet or failed; IsDone and Error tell which.
  [[nodiscard]] std::shared_ptr<const DecodedAudio> Audio() const override { return IsDone() ? audio_ : nullptr; }
  [[nodiscard]] const std::string& Error() const override {
    // The method returns a reference, so it needs an empty string that outlives the call while the
    // real one is still off limits.
    static const std::string none;
    return IsDone() ? error_ : none;
  }

  // Runs on the worker thread and sets exactly one of audio and error.
  void Run(const Mpg123Decoder& decoder, const std::vector<std::uint8_t>& bytes) {
    Result<DecodedAudio> decoded = decoder.Decode(bytes);
    if (decoded)
      audio_ = std::make_shared<const DecodedAudio>(std::move(decoded).value());
    else
      error_ = decoded.error();
    // This must stay the last step: once the flag is set, other threads read the outcome without a
    // lock, so nothing may change it afterwards.
    done_.store(true, std::memory_order_release);
  }

 private:
  std::atomic<bool> done_{false};
  std::shared_ptr<const DecodedAudio> audio_;
  std::string error_;
};

Mpg123Decoder::~Mpg123Decoder() {
  // The threads use this decoder, and destroying a thread that is still joinable ends the program.
  // Decoding cannot be cancelled, so this waits for every running job to finish.
  for (Worker& worker : workers_) worker.thread.join();
}

std::shared_ptr<const AudioDecodeRequest> Mpg123Decoder::StartDecode(std::vector<std::uint8_t> bytes) {
  // Joining here keeps finished threads from piling up over many songs.
  JoinFinished();
  auto request = std::make_shared<Request>();
  // The thread owns the bytes and a share of the request, so the caller may drop its own pointer
  // at once without pulling the data from under the worker.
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

  int error = MPG123_OK;
  Handle handle(mpg123_new(nullptr, &error));
  if (!handle) return Result<DecodedAudio>::Failure(std::string("mp3 decoding: ") + mpg123_plain_strerror(error));
  if (Status configured = ConfigureHandle(handle.get()); !configured)
    return Result<DecodedAudio>::Failure(configured.error());

  if (Status length = RefuseTooLong(bytes); !length) return Result<DecodedAudio>::Failure(length.error());
  MemoryStream stream{bytes};
  if (mpg123_replace_reader_handle(handle.get(), ReadMemory, SeekMemory, nullptr) != MPG123_OK ||
      mpg123_open_handle(handle.get(), &stream) != MPG123_OK)
    return Result<DecodedAudio>::Failure(ErrorText("opening", handle.get()));

  long rate = 0;
  int channels = 0;
  int encoding = 0;
  if (mpg123_getformat(handle.get(), &rate, &channels, &encoding) != MPG123_OK)
    return Result<DecodedAudio>::Failure(ErrorText("no audio frame found", handle.get()));

  Result<std::vector<float>> samples = ReadAllSamples(handle.get());
  if (!samples) return Result<DecodedAudio>::Failure(samples.error());
  return DecodedAudio{std::move(samples).value(), static_cast<int>(rate)};
}

// A folder, an unreadable file or one too large for a song is refused by the read.
Result<DecodedAudio> Mpg123Decoder::DecodeFile(const std::string& path) const {
  Result<std::string> bytes = LocalFileSystem().ReadFile(path);
  if (!bytes) return Result<DecodedAudio>::Failure(bytes.error());
  const std::string& data = bytes.value();
  // The span only points into the string, which stays alive until the decode returns because this
  // call runs on the caller's own thread.
  Result<DecodedAudio> audio = Decode({reinterpret_cast<const std::uint8_t*>(data.data()), data.size()});
  if (!audio) return Result<DecodedAudio>::Failure("cannot decode " + path + ": " + audio.error());
  return audio;
}

}  // namespace trilane
