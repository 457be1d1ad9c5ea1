#include "backends/curl/CurlHttpLoader.h"

#include <algorithm>
#include <mutex>

#include "backends/curl/CurlRequest.h"

namespace trilane {

namespace {

constexpr std::string_view kFileScheme = "file://";

bool IsUnreserved(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~' || c == '/';
}

}  // namespace

CurlHttpLoader::CurlHttpLoader() {
  static std::once_flag initialised;
  std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  multi_ = curl_multi_init();
}

CurlHttpLoader::~CurlHttpLoader() {
  for (CurlRequest* request : active_) {
    curl_multi_remove_handle(multi_, request->handle());
    request->Abandon();
  }
  curl_multi_cleanup(multi_);
}

std::string CurlHttpLoader::EncodeUrl(const std::string& url) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const bool isFile = url.starts_with(kFileScheme);
  std::string encoded = isFile ? std::string(kFileScheme) : std::string();
  for (const char ch : std::string_view(url).substr(encoded.size())) {
    const auto c = static_cast<unsigned char>(ch);
    if (isFile ? IsUnreserved(c) : c != ' ') {
      encoded += ch;
    } else {
      encoded += '%';
      encoded += kHex[c >> 4];
      encoded += kHex[c & 0x0F];
    }
  }
  return encoded;
}

std::unique_ptr<HttpRequest> CurlHttpLoader::Get(const std::string& url) {
  auto request = std::make_unique<CurlRequest>(url, this);
  if (!multi_) {
    request->Abandon();
    return request;
  }
  if (!request->Start(EncodeUrl(url))) return request;
  if (curl_multi_add_handle(multi_, request->handle()) != CURLM_OK) {
    request->Finish(CURLE_FAILED_INIT);
    return request;
  }
  active_.push_back(request.get());
  return request;
}

void CurlHttpLoader::Poll() {
  if (active_.empty()) return;
  int running = 0;
  curl_multi_perform(multi_, &running);
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    char* owner = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
    auto* request = reinterpret_cast<CurlRequest*>(owner);
    const CURLcode result = message->data.result;
    curl_multi_remove_handle(multi_, message->easy_handle);
    active_.erase(std::remove(active_.begin(), active_.end(), request), active_.end());
    request->Finish(result);
  }
  for (CurlRequest* request : active_) request->UpdateProgress();
}

void CurlHttpLoader::WaitForActivity(std::chrono::milliseconds timeout) {
  if (active_.empty()) return;
  curl_multi_poll(multi_, nullptr, 0, static_cast<int>(timeout.count()), nullptr);
}

void CurlHttpLoader::Release(CurlRequest& request) {
  curl_multi_remove_handle(multi_, request.handle());
  active_.erase(std::remove(active_.begin(), active_.end(), &request), active_.end());
}

}  // namespace trilane
