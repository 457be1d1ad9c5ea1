/*
 * Hands out requests and moves them on with each Poll. The caller owns a request, while the loader
 * keeps plain pointers to unfinished ones in active_. Both sides therefore undo the link: a
 * request takes itself off the list when it is released early, and the loader detaches the
 * remaining requests when it goes first.
 */
#include "tests/fakes/FakeHttpLoader.h"

#include <algorithm>
#include <fstream>

namespace trilane {

class FakeHttpLoader::Request final : public HttpRequest {
 public:
  Request(std::string url, Response response, HttpGetOptions options, FakeHttpLoader* loader)
      : HttpRequest(std::move(url)), response_(std::move(response)), options_(std::move(options)), loader_(loader) {}
  // loader_ is null once the request has finished or the loader is gone, so there is no list left
  // to touch.
  ~Request() override {
    if (loader_) loader_->active_.erase(std::remove(loader_->active_.begin(), loader_->active_.end(), this),
                                        loader_->active_.end());
  }

  // One poll's worth of progress; true once the request has finished.
  bool Advance() {
    // With progress steps {0.5}, the first poll shows 0.5 and the second one answers.
    if (nextStep_ < response_.progressSteps.size()) {
      SetProgress(response_.progressSteps[nextStep_++]);
      return false;
    }
    if (response_.hangs) return false;
    SetResponseCode(response_.responseCode);
    Answer();
    loader_ = nullptr;
    return true;
  }

  void Detach() { loader_ = nullptr; }

 private:
  void Answer() {
    const std::string& body = response_.body;
    // Checked before the file is opened, so a body over the limit writes nothing.
    if (body.size() > options_.maxBytes) {
      Fail("the body grew past the download's limit of " + std::to_string(options_.maxBytes) + " bytes");
      return;
    }
    SetBytesReceived(body.size());
    if (options_.bodyFile.empty()) {
      MutableBody() = body;
    } else {
      // The full body goes to the file and only its first headBytes stay in memory.
      MutableBody() = body.substr(0, options_.headBytes);
      std::ofstream out(options_.bodyFile, std::ios::binary | std::ios::trunc);
      out << body;
      // Flushing here brings a write error to light before the request could be reported as
      // succeeded.
      if (!out.flush()) {
        Fail("cannot write " + options_.bodyFile);
        return;
      }
    }
    if (response_.error)
      Fail(*response_.error);
    else
      Succeed();
  }

  Response response_;
  HttpGetOptions options_;
  FakeHttpLoader* loader_;
  std::size_t nextStep_ = 0;
};

FakeHttpLoader::FakeHttpLoader() = default;

FakeHttpLoader::~FakeHttpLoader() {
  for (Request* request : active_) request->Detach();
}

void FakeHttpLoader::Serve(const std::string& url, std::string body) {
  Response response;
  response.body = std::move(body);
  Set(url, std::move(response));
}

void FakeHttpLoader::ServeError(const std::string& url, std::string error, int responseCode) {
  Response response;
  response.error = std::move(error);
  response.responseCode = responseCode;
  Set(url, std::move(response));
}

void FakeHttpLoader::Set(const std::string& url, Response response) { responses_[url] = std::move(response); }

std::unique_ptr<HttpRequest> FakeHttpLoader::Get(const std::string& url, const HttpGetOptions& options) {
  requested_.push_back(url);
  Response response;
  if (const auto found = responses_.find(url); found != responses_.end()) {
    response = found->second;
  } else {
    response.error = "HTTP/1.1 404 Not Found";
    response.responseCode = 404;
  }
  auto request = std::make_unique<Request>(url, std::move(response), options, this);
  active_.push_back(request.get());
  return request;
}

void FakeHttpLoader::Poll() {
  // Walks a copy, because finished requests are erased from active_ inside the loop.
  const std::vector<Request*> polled = active_;
  for (Request* request : polled) {
    if (request->Advance()) active_.erase(std::remove(active_.begin(), active_.end(), request), active_.end());
  }
}

}  // namespace trilane
