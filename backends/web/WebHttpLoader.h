#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/HttpLoader.h"

namespace trilane {

class WebRequest;

// The HTTP loader of the web game: "http(s)://" through the browser's fetch, which the page
// runs while the game's thread goes on with its frames, and "file://" from the game's own
// file system (the packaged data, the data folder). Requests make progress only when Poll()
// runs, once per frame, so replies are seen on the next frame at the earliest, as on the
// desktop.
class WebHttpLoader final : public HttpLoader {
 public:
  WebHttpLoader() = default;
  ~WebHttpLoader() override;
  WebHttpLoader(const WebHttpLoader&) = delete;
  WebHttpLoader& operator=(const WebHttpLoader&) = delete;

  [[nodiscard]] std::unique_ptr<HttpRequest> Get(const std::string& url, const HttpGetOptions& options = {}) override;
  void Poll() override;
  [[nodiscard]] std::size_t ActiveCount() const { return active_.size() + files_.size(); }

  // Spaces in a server path written "%20" (song names may hold them).
  [[nodiscard]] static std::string EncodeSpaces(const std::string& url);

 private:
  friend class WebRequest;
  void Release(WebRequest& request);

  std::vector<WebRequest*> active_;
  std::vector<std::pair<WebRequest*, std::string>> files_;  // read on the next poll
};

}  // namespace trilane
