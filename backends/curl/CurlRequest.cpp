#include "backends/curl/CurlRequest.h"

#include "backends/curl/CurlHttpLoader.h"

namespace trilane {

CurlRequest::CurlRequest(std::string url, CurlHttpLoader* loader) : HttpRequest(std::move(url)), loader_(loader) {}

CurlRequest::~CurlRequest() {
  if (loader_ && easy_) loader_->Release(*this);
  CloseHandle();
}

bool CurlRequest::Start(const std::string& effectiveUrl) {
  easy_ = curl_easy_init();
  if (!easy_) {
    Fail("cannot start a transfer (out of memory)");
    return false;
  }
  curl_easy_setopt(easy_, CURLOPT_URL, effectiveUrl.c_str());
  curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https,file");
  curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorBuffer_);
  curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlRequest::OnBody);
  curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &CurlRequest::OnHeader);
  curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(easy_, CURLOPT_PRIVATE, this);
  return true;
}

size_t CurlRequest::OnBody(char* data, size_t size, size_t count, void* self) {
  static_cast<CurlRequest*>(self)->MutableBody().append(data, size * count);
  return size * count;
}

// Keeps the status line of the last response (after redirects), e.g. "HTTP/1.1 404 Not Found".
size_t CurlRequest::OnHeader(char* data, size_t size, size_t count, void* self) {
  std::string_view line(data, size * count);
  if (line.starts_with("HTTP/")) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    static_cast<CurlRequest*>(self)->statusLine_ = line;
  }
  return size * count;
}

void CurlRequest::UpdateProgress() {
  curl_off_t length = -1;
  curl_easy_getinfo(easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  if (length <= 0) return;
  const double fraction = static_cast<double>(bytes().size()) / static_cast<double>(length);
  // 1 is kept for a finished request: a whole body can arrive a poll before curl ends it.
  SetProgress(static_cast<float>(fraction < 0.999 ? fraction : 0.999));
}

void CurlRequest::Finish(CURLcode code) {
  long status = 0;
  curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
  SetResponseCode(static_cast<int>(status));
  if (code != CURLE_OK) {
    std::string error = curl_easy_strerror(code);
    if (errorBuffer_[0] != '\0') error += std::string(": ") + errorBuffer_;
    Fail(std::move(error));
  } else if (status >= 400) {
    Fail(statusLine_.empty() ? "HTTP error " + std::to_string(status) : statusLine_);
  } else {
    Succeed();
  }
  CloseHandle();
}

void CurlRequest::Abandon() {
  loader_ = nullptr;
  Fail("the loader was shut down before the transfer finished");
  CloseHandle();
}

void CurlRequest::CloseHandle() {
  if (easy_) curl_easy_cleanup(easy_);
  easy_ = nullptr;
}

}  // namespace trilane
