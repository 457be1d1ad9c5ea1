#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace trilane {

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
  // The body received so far, byte for byte.
  [[nodiscard]] const std::string& bytes() const { return body_; }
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
  std::string error_;
  std::string body_;
};

// GET of "http://", "https://" and "file://" URLs. A file URL carries a plain local path
// after "file://" (not percent-encoded: "file:///music/My Song.mp3"); spaces in a server
// path are sent encoded. Requests make
// progress only when Poll() runs, once per frame on the main thread; replies are therefore
// seen on the frame after the one that started them at the earliest.
class HttpLoader {
 public:
  virtual ~HttpLoader() = default;
  [[nodiscard]] virtual std::unique_ptr<HttpRequest> Get(const std::string& url) = 0;
  virtual void Poll() = 0;
};

}  // namespace trilane
