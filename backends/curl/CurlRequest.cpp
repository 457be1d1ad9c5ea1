#include "backends/curl/CurlRequest.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "backends/curl/CurlHttpLoader.h"

namespace trilane {

namespace {

// curl reads no further than the announced length. It says so in its verbose text when the
// excess came in the same read as the end of the body (the text has begun with these words
// since curl 7.x); otherwise the excess is still waiting in the socket when it is closed.
constexpr std::string_view kExcessNotice = "Excess found";

std::string LimitText(std::uint64_t limit) { return "the download's limit of " + std::to_string(limit) + " bytes"; }

}  // namespace

CurlRequest::CurlRequest(std::string url, CurlHttpLoader* loader) : HttpRequest(std::move(url)), loader_(loader) {}

CurlRequest::~CurlRequest() {
  if (loader_ && easy_) loader_->Release(*this);
  CloseHandle();
  CloseBodyFile();
}

bool CurlRequest::Start(const std::string& effectiveUrl, const HttpGetOptions& options) {
  maxBytes_ = options.maxBytes;
  headBytes_ = options.bodyFile.empty() ? HttpGetOptions::kNoLimit : options.headBytes;
  if (!options.bodyFile.empty()) {
    bodyFd_ = ::open(options.bodyFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (bodyFd_ < 0) {
      Fail("cannot write " + options.bodyFile + ": " + std::strerror(errno));
      return false;
    }
  }
  easy_ = curl_easy_init();
  if (!easy_) {
    Fail("cannot start a transfer (out of memory)");
    return false;
  }
  if (maxBytes_ != HttpGetOptions::kNoLimit)
    curl_easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes_));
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
  // A connection is never used again: bytes a server sent past its announced length would
  // be read as the next answer. Closing it is the moment to see whether such bytes came.
  curl_easy_setopt(easy_, CURLOPT_FORBID_REUSE, 1L);
  curl_easy_setopt(easy_, CURLOPT_CLOSESOCKETFUNCTION, &CurlRequest::OnCloseSocket);
  curl_easy_setopt(easy_, CURLOPT_CLOSESOCKETDATA, this);
  curl_easy_setopt(easy_, CURLOPT_DEBUGFUNCTION, &CurlRequest::OnDebug);
  curl_easy_setopt(easy_, CURLOPT_DEBUGDATA, this);
  curl_easy_setopt(easy_, CURLOPT_VERBOSE, 1L);
  curl_easy_setopt(easy_, CURLOPT_PRIVATE, this);
  return true;
}

size_t CurlRequest::OnBody(char* data, size_t size, size_t count, void* self) {
  // Returning less than was given makes curl end the transfer with a write error.
  return static_cast<CurlRequest*>(self)->Keep(data, size * count) ? size * count : 0;
}

bool CurlRequest::Keep(const char* data, size_t size) {
  const std::uint64_t received = bytesReceived() + size;
  if (received > maxBytes_) {
    refusal_ = "the body grew past " + LimitText(maxBytes_);
    return false;
  }
  std::string& body = MutableBody();
  if (body.size() < headBytes_) body.append(data, std::min<std::uint64_t>(size, headBytes_ - body.size()));
  for (size_t written = 0; bodyFd_ >= 0 && written < size;) {
    const ssize_t step = ::write(bodyFd_, data + written, size - written);
    if (step < 0 && errno == EINTR) continue;
    if (step < 0) {
      refusal_ = std::string("cannot write the body: ") + std::strerror(errno);
      return false;
    }
    written += static_cast<size_t>(step);
  }
  SetBytesReceived(received);
  return true;
}

int CurlRequest::OnCloseSocket(void* self, curl_socket_t socket) {
  char next = 0;
  if (::recv(socket, &next, 1, MSG_PEEK | MSG_DONTWAIT) > 0) static_cast<CurlRequest*>(self)->excess_ = true;
  return ::close(socket);
}

int CurlRequest::OnDebug(CURL* /*handle*/, curl_infotype type, char* data, size_t size, void* self) {
  if (type == CURLINFO_TEXT && std::string_view(data, size).starts_with(kExcessNotice))
    static_cast<CurlRequest*>(self)->excess_ = true;
  return 0;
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
  const double fraction = static_cast<double>(bytesReceived()) / static_cast<double>(length);
  // 1 is kept for a finished request: a whole body can arrive a poll before curl ends it.
  SetProgress(static_cast<float>(fraction < 0.999 ? fraction : 0.999));
}

void CurlRequest::Finish(CURLcode code) {
  long status = 0;
  curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
  SetResponseCode(static_cast<int>(status));
  if (code == CURLE_FILESIZE_EXCEEDED) {
    Fail("the announced length is above " + LimitText(maxBytes_));
  } else if (code != CURLE_OK) {
    std::string error = refusal_.empty() ? curl_easy_strerror(code) : refusal_;
    if (refusal_.empty() && errorBuffer_[0] != '\0') error += std::string(": ") + errorBuffer_;
    Fail(std::move(error));
  } else if (status >= 400) {
    Fail(statusLine_.empty() ? "HTTP error " + std::to_string(status) : statusLine_);
  } else if (std::string refused = RefusalAfterTransfer(); !refused.empty()) {
    Fail(std::move(refused));
  } else {
    Succeed();
  }
  CloseHandle();
  CloseBodyFile();
}

std::string CurlRequest::RefusalAfterTransfer() {
  if (excess_) return "the server sent more than the " + std::to_string(bytesReceived()) + " bytes it announced";
  if (bodyFd_ >= 0 && ::fsync(bodyFd_) != 0) return std::string("cannot write the body: ") + std::strerror(errno);
  return {};
}

void CurlRequest::Abandon() {
  loader_ = nullptr;
  Fail("the loader was shut down before the transfer finished");
  CloseHandle();
  CloseBodyFile();
}

void CurlRequest::CloseHandle() {
  if (easy_) curl_easy_cleanup(easy_);
  easy_ = nullptr;
}

void CurlRequest::CloseBodyFile() {
  if (bodyFd_ >= 0) ::close(bodyFd_);
  bodyFd_ = -1;
}

}  // namespace trilane
