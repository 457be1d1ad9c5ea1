#pragma once
#include <curl/curl.h>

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

  // Prepares the easy handle; false (with the request failed) when curl cannot even start.
  [[nodiscard]] bool Start(const std::string& effectiveUrl);
  [[nodiscard]] CURL* handle() const { return easy_; }
  void UpdateProgress();
  void Finish(CURLcode code);
  // The loader is going away before this request finished.
  void Abandon();

 private:
  static size_t OnBody(char* data, size_t size, size_t count, void* self);
  static size_t OnHeader(char* data, size_t size, size_t count, void* self);
  void CloseHandle();

  CurlHttpLoader* loader_;
  CURL* easy_ = nullptr;
  std::string statusLine_;
  char errorBuffer_[CURL_ERROR_SIZE] = {};
};

}  // namespace trilane
