#pragma once
#include <curl/curl.h>

#include <cstdint>
#include <string>

#include "platform/HttpLoader.h"

namespace trilane {

class CurlHttpLoader;

// One transfer of the curl loader: owns its easy handle while the transfer runs and tells
// the loader when it is released early.
class CurlRequest final : public HttpRequest {
 public:
  CurlRequest(std::string url, CurlHttpLoader* loader);
  ~CurlRequest() override;

  // Prepares the easy handle; false (with the request failed) when curl cannot even start
  // or the body file cannot be opened.
  [[nodiscard]] bool Start(const std::string& effectiveUrl, const HttpGetOptions& options);
  [[nodiscard]] CURL* handle() const { return easy_; }
  void UpdateProgress();
  void Finish(CURLcode code);
  // The loader is going away before this request finished.
  void Abandon();

 private:
  static size_t OnBody(char* data, size_t size, size_t count, void* self);
  static size_t OnHeader(char* data, size_t size, size_t count, void* self);
  static int OnCloseSocket(void* self, curl_socket_t socket);
  static int OnDebug(CURL* handle, curl_infotype type, char* data, size_t size, void* self);
  // Takes a portion of the body; false when it cannot be kept (over the limit, a full disk).
  [[nodiscard]] bool Keep(const char* data, size_t size);
  // The reason a transfer curl ended well must still fail, or empty.
  [[nodiscard]] std::string RefusalAfterTransfer();
  void CloseHandle();
  void CloseBodyFile();

  CurlHttpLoader* loader_;
  CURL* easy_ = nullptr;
  std::string statusLine_;
  std::uint64_t maxBytes_ = HttpGetOptions::kNoLimit;
  std::size_t headBytes_ = 0;
  int bodyFd_ = -1;           // the body file, when the body goes to one
  std::string refusal_;       // why the body was refused while it arrived
  bool excess_ = false;       // the server sent more than its Content-Length
  char errorBuffer_[CURL_ERROR_SIZE] = {};
};

}  // namespace trilane
