#pragma once
#include <curl/curl.h>

#include <chrono>
#include <cstddef>
#include <vector>

#include "platform/HttpLoader.h"

namespace trilane {

class CurlRequest;

// The HTTP and file loader on libcurl's multi interface. Transfers advance only inside
// Poll(), which the frame loop calls once per frame; no thread of ours is involved.
// Protocols are limited to http, https and file; redirects are followed to http(s) only.
class CurlHttpLoader final : public HttpLoader {
 public:
  CurlHttpLoader();
  ~CurlHttpLoader() override;
  CurlHttpLoader(const CurlHttpLoader&) = delete;
  CurlHttpLoader& operator=(const CurlHttpLoader&) = delete;

  [[nodiscard]] std::unique_ptr<HttpRequest> Get(const std::string& url, const HttpGetOptions& options = {}) override;
  void Poll() override;

  // Blocks until a running transfer has data to move or `timeout` passes; returns at once
  // when nothing runs. For loops that wait on the network in real time.
  void WaitForActivity(std::chrono::milliseconds timeout);
  [[nodiscard]] std::size_t ActiveCount() const { return active_.size(); }

  // The URL as curl takes it: the plain path of a "file://" URL percent-encoded, spaces in
  // other URLs written "%20" (song names may hold them; curl refuses them raw).
  [[nodiscard]] static std::string EncodeUrl(const std::string& url);

 private:
  friend class CurlRequest;
  void Release(CurlRequest& request);

  CURLM* multi_ = nullptr;
  std::vector<CurlRequest*> active_;
};

}  // namespace trilane
