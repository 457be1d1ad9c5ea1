#include "backends/audio/Mp3Duration.h"

#include <mpg123.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "backends/desktop/RegularFile.h"

namespace trilane {

namespace {

// A byte span read through libmpg123's handle reader.
struct MemoryStream {
  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;
};

mpg123_ssize_t ReadMemory(void* handle, void* buffer, size_t count) {
  auto& stream = *static_cast<MemoryStream*>(handle);
  const std::size_t n = std::min(count, stream.bytes.size() - stream.at);
  if (n > 0) std::memcpy(buffer, stream.bytes.data() + stream.at, n);
  stream.at += n;
  return static_cast<mpg123_ssize_t>(n);
}

off_t SeekMemory(void* handle, off_t offset, int whence) {
  auto& stream = *static_cast<MemoryStream*>(handle);
  const off_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<off_t>(stream.at)
                                                                  : static_cast<off_t>(stream.bytes.size());
  const off_t target = base + offset;
  if (target < 0 || target > static_cast<off_t>(stream.bytes.size())) return -1;
  stream.at = static_cast<std::size_t>(target);
  return target;
}

Result<std::int64_t> Failure(const std::string& why) { return Result<std::int64_t>::Failure(why); }

}  // namespace

Mp3Duration::Mp3Duration() {
  static std::once_flag initialised;
  std::call_once(initialised, [] { mpg123_init(); });
  int error = MPG123_OK;
  handle_ = mpg123_new(nullptr, &error);
  if (!handle_) return;
  mpg123_param(handle_, MPG123_FLAGS, MPG123_GAPLESS | MPG123_QUIET | MPG123_NO_FRANKENSTEIN, 0);
}

Mp3Duration::~Mp3Duration() {
  if (handle_) mpg123_delete(handle_);
}

Result<std::int64_t> Mp3Duration::FileMilliseconds(const std::string& path) {
  if (!handle_) return Failure("libmpg123 is not available");
  // A pipe or a device named like a song must not stall or flood the browser's scan.
  Result<RegularFile> file = RegularFile::Open(path);
  if (!file) return Failure(file.error());
  if (mpg123_open_fd(handle_, file.value().descriptor()) != MPG123_OK)
    return Failure(std::string("cannot open: ") + mpg123_strerror(handle_));
  Result<std::int64_t> measured = MeasureOpenStream();
  mpg123_close(handle_);
  return measured;
}

Result<std::int64_t> Mp3Duration::BytesMilliseconds(std::span<const std::uint8_t> bytes) {
  if (!handle_) return Failure("libmpg123 is not available");
  MemoryStream stream{bytes};
  if (mpg123_replace_reader_handle(handle_, &ReadMemory, &SeekMemory, nullptr) != MPG123_OK ||
      mpg123_open_handle(handle_, &stream) != MPG123_OK)
    return Failure(mpg123_strerror(handle_));
  Result<std::int64_t> measured = MeasureOpenStream();
  mpg123_close(handle_);
  mpg123_replace_reader(handle_, nullptr, nullptr);  // back to plain file reads
  return measured;
}

// The first frame gives the sample rate and, with an info frame, the exact length;
// without one the length so far is a guess from the file size, so the headers are counted.
Result<std::int64_t> Mp3Duration::MeasureOpenStream() {
  long rate = 0;
  int channels = 0;
  int encoding = 0;
  if (mpg123_getformat(handle_, &rate, &channels, &encoding) != MPG123_OK || rate <= 0)
    return Failure("no MP3 audio found");
  long accurate = 0;
  double unused = 0;
  if (mpg123_getstate(handle_, MPG123_ACCURATE, &accurate, &unused) != MPG123_OK || !accurate) {
    if (mpg123_scan(handle_) != MPG123_OK) return Failure(std::string("cannot walk the frames: ") + mpg123_strerror(handle_));
  }
  const off_t samples = mpg123_length(handle_);
  if (samples <= 0) return Failure("no MP3 audio found");
  return static_cast<std::int64_t>(samples) * 1000 / rate;
}

}  // namespace trilane
