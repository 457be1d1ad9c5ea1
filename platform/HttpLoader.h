#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

namespace trilane {

// The most a download of each kind may hold: far above any real file of its kind, so that
// only a broken or hostile server reaches it, and low enough that the game's memory and
// disk stay bounded whatever a server claims or sends.
struct DownloadLimits {
  static constexpr std::uint64_t kSong = std::uint64_t{64} << 20;
  static constexpr std::uint64_t kChart = std::uint64_t{8} << 20;
  static constexpr std::uint64_t kCatalogue = std::uint64_t{4} << 20;
  static constexpr std::uint64_t kRemoteConfig = std::uint64_t{1} << 20;
};

// How a GET keeps its body.
struct HttpGetOptions {
  static constexpr std::uint64_t kNoLimit = std::numeric_limits<std::uint64_t>::max();
  // A body longer than this, or an announced length above it, fails the request as soon as
  // it shows, and the transfer stops.
  std::uint64_t maxBytes = kNoLimit;
  // When set, the body is written to this file (created, or emptied first) instead of
  // memory, and flushed to the disk before the request succeeds; bytes() then keeps only
  // its first `headBytes`. The caller owns the file, also after a failure.
  std::string bodyFile;
  std::size_t headBytes = 0;
};

// One GET in flight or finished. The loader updates it when it is polled; between polls it
// does not change. Destroying the request releases it: a transfer still running is stopped
// and its connection closed.
class HttpRequest {
 public:
  virtual ~HttpRequest() = default;
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  [[nodiscard]] const std::string& url() const { return url_; }
  // True once the request has finished, successfully or not.
  [[nodiscard]] bool isDone() const { return done_; }
  // 0 to 1 from the announced length; 0 while the length is unknown, 1 once it succeeded.
  [[nodiscard]] float progress() const { return progress_; }
  // A network failure, a refused or missing file, or an error status (400 and above).
  [[nodiscard]] bool hasError() const { return failed_; }
  [[nodiscard]] const std::string& error() const { return error_; }
  // HTTP status of the response; 0 for file URLs and for requests that got no response.
  [[nodiscard]] int responseCode() const { return responseCode_; }
  // The body received so far, byte for byte (only its start for a body sent to a file).
  [[nodiscard]] const std::string& bytes() const { return body_; }
  // How many bytes of the body have arrived, wherever they went.
  [[nodiscard]] std::uint64_t bytesReceived() const { return received_; }
  // The body as UTF-8 text, without a byte-order mark.
  [[nodiscard]] std::string_view text() const {
    std::string_view view = body_;
    if (view.starts_with("\xEF\xBB\xBF")) view.remove_prefix(3);
    return view;
  }

 protected:
  explicit HttpRequest(std::string url) : url_(std::move(url)) {}
  void SetProgress(float progress) { progress_ = progress; }
  void SetResponseCode(int code) { responseCode_ = code; }
  std::string& MutableBody() { return body_; }
  void SetBytesReceived(std::uint64_t count) { received_ = count; }
  void Succeed() {
    done_ = true;
    progress_ = 1;
  }
  void Fail(std::string error) {
    done_ = true;
    failed_ = true;
    error_ = std::move(error);
  }

 private:
  std::string url_;
  bool done_ = false;
  bool failed_ = false;
  float progress_ = 0;
  int responseCode_ = 0;
  std::uint64_t received_ = 0;
  std::string error_;
  std::string body_;
};

// GET of "http://", "https://" and "file://" URLs. A file URL carries a plain local path
// after "file://" (not percent-encoded: "file:///music/My Song.mp3"); spaces in a server
// path are sent encoded, any other character that is not plain in a URL path must come
// encoded already (EscapePath). A body longer than the Content-Length its server
// announced fails the request. Requests make
// progress only when Poll() runs, once per frame on the main thread; replies are therefore
// seen on the frame after the one that started them at the earliest.
class HttpLoader {
 public:
  virtual ~HttpLoader() = default;
  [[nodiscard]] virtual std::unique_ptr<HttpRequest> Get(const std::string& url, const HttpGetOptions& options = {}) = 0;
  virtual void Poll() = 0;

  // `path` written as the segments of a URL path: every byte of each segment but letters,
  // digits and "-._~" percent-encoded, so that "?", "#", "%" or a NUL in a file name stay
  // part of the name the server is asked for; the "/" between segments stay.
  [[nodiscard]] static std::string EscapePath(std::string_view path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    for (const char ch : path) {
      const auto c = static_cast<unsigned char>(ch);
      const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                         c == '.' || c == '_' || c == '~' || c == '/';
      if (plain) {
        escaped += ch;
      } else {
        escaped += '%';
        escaped += kHex[c >> 4];
        escaped += kHex[c & 0x0F];
      }
    }
    return escaped;
  }
};

}  // namespace trilane
