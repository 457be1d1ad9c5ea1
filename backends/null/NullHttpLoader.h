#pragma once
#include <set>

#include "platform/HttpLoader.h"

namespace trilane {

// No network and no file URLs: every request fails at the next poll, as a loader that
// cannot reach anything reports it.
class NullHttpLoader final : public HttpLoader {
 public:
  [[nodiscard]] std::unique_ptr<HttpRequest> Get(const std::string& url, const HttpGetOptions& options = {}) override;
  void Poll() override;

 private:
  class Request;
  std::set<Request*> pending_;
};

}  // namespace trilane
