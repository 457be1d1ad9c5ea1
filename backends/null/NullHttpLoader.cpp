/*
 * Each request enters the loader's pending set by address and leaves it when destroyed, so the
 * loader must outlive its requests.
 */
#include "backends/null/NullHttpLoader.h"

#include <utility>

namespace trilane {

class NullHttpLoader::Request final : public HttpRequest {
 public:
  Request(std::string url, std::set<Request*>& pending) : HttpRequest(std::move(url)), pending_(pending) {
    pending_.insert(this);
  }
  ~Request() override { pending_.erase(this); }
  void Refuse() { Fail(url() + ": no HTTP/file loader on this platform"); }

 private:
  std::set<Request*>& pending_;
};

std::unique_ptr<HttpRequest> NullHttpLoader::Get(const std::string& url, const HttpGetOptions&) {
  return std::make_unique<Request>(url, pending_);
}

void NullHttpLoader::Poll() {
  // Emptying the set first means a request is failed once, and one made during the loop waits for
  // the next poll.
  const std::set<Request*> due = std::exchange(pending_, {});
  for (Request* request : due) request->Refuse();
}

}  // namespace trilane
