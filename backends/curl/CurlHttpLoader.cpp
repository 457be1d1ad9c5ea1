/*
 * Runs several transfers side by side on one curl multi handle. Get starts a request and returns
 * it to the caller, while active_ keeps a plain pointer to it; Poll moves the transfers on and
 * gives each finished one its result. A request has to leave both the multi handle and active_
 * before it is destroyed, which Release does for one still running.
 */
#include "backends/curl/CurlHttpLoader.h"

#include <algorithm>
#include <mutex>

#include "backends/curl/CurlRequest.h"

namespace trilane {

namespace {

constexpr std::string_view kFileScheme = "file://";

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
  if (url.starts_with(kFileScheme))
    return std::string(kFileScheme) + EscapePath(std::string_view(url).substr(kFileScheme.size()));
  std::string encoded;
  // Just spaces are replaced, so escapes already in the URL survive: "a b%20c" becomes
  // "a%20b%20c".
  for (const char ch : url) encoded += ch == ' ' ? std::string("%20") : std::string(1, ch);
  return encoded;
}

std::unique_ptr<HttpRequest> CurlHttpLoader::Get(const std::string& url, const HttpGetOptions& options) {
  auto request = std::make_unique<CurlRequest>(url, this);
  if (!multi_) {
    request->Abandon();
    return request;
  }
  if (!request->Start(EncodeUrl(url), options)) return request;
  if (curl_multi_add_handle(multi_, request->handle()) != CURLM_OK) {
    request->Finish(CURLE_FAILED_INIT);
    return request;
  }
  active_.push_back(request.get());
  return request;
}

void CurlHttpLoader::Poll() {
  // Also covers a multi handle that could not be made, since Get then adds nothing to active_.
  if (active_.empty()) return;
  int running = 0;
  curl_multi_perform(multi_, &running);
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    char* owner = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
    auto* request = reinterpret_cast<CurlRequest*>(owner);
    // Copied before the handle is removed, because the removal invalidates the message.
    const CURLcode result = message->data.result;
    curl_multi_remove_handle(multi_, message->easy_handle);
    active_.erase(std::remove(active_.begin(), active_.end(), request), active_.end());
    request->Finish(result);
  }
  for (CurlRequest* request : active_) request->UpdateProgress();
}

void CurlHttpLoader::WaitForActivity(std::chrono::milliseconds timeout) {
  if (active_.empty()) return;
  // This only waits; the data moves at the next Poll.
  curl_multi_poll(multi_, nullptr, 0, static_cast<int>(timeout.count()), nullptr);
}

void CurlHttpLoader::Release(CurlRequest& request) {
  curl_multi_remove_handle(multi_, request.handle());
  active_.erase(std::remove(active_.begin(), active_.end(), &request), active_.end());
}

}  // namespace trilane
