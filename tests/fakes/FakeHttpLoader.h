#pragma once
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/HttpLoader.h"

namespace trilane {

// A loader that answers from canned responses, for tests that need no network. A request
// moves one step per Poll(): first through the response's progress steps, then it finishes,
// so the quickest answer comes on the first poll after the request. URLs without a canned
// response fail like a missing file on a server ("HTTP/1.1 404 Not Found"). The options are
// kept as a real loader keeps them: a body over the limit fails, and a body asked into a
// file is written there when the request finishes.
class FakeHttpLoader final : public HttpLoader {
 public:
  struct Response {
    std::string body;
    std::optional<std::string> error;  // when set, the request fails with this text
    int responseCode = 200;
    std::vector<float> progressSteps;  // progress shown on the polls before the answer
    bool hangs = false;                // never answers; keeps the last progress step
  };

  FakeHttpLoader();
  ~FakeHttpLoader() override;

  void Serve(const std::string& url, std::string body);
  void ServeError(const std::string& url, std::string error, int responseCode = 0);
  void Set(const std::string& url, Response response);

  [[nodiscard]] std::unique_ptr<HttpRequest> Get(const std::string& url, const HttpGetOptions& options = {}) override;
  void Poll() override;

  // Every URL asked for, in order, also those of released requests.
  [[nodiscard]] const std::vector<std::string>& requestedUrls() const { return requested_; }
  // Requests neither finished nor released.
  [[nodiscard]] std::size_t ActiveCount() const { return active_.size(); }

 private:
  class Request;
  std::map<std::string, Response> responses_;
  std::vector<std::string> requested_;
  std::vector<Request*> active_;
};

}  // namespace trilane
