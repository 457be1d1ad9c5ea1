#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/UrlOpener.h"

namespace trilane {

// Keeps the addresses it is asked to open, for tests; every opening answers `answer` at once.
class FakeUrlOpener final : public UrlOpener {
 public:
  std::unique_ptr<UrlOpening> OpenUrl(const std::string& url) override {
    opened.push_back(url);
    return std::make_unique<Answered>(answer);
  }
  std::vector<std::string> opened;
  Status answer = Status::Ok();

 private:
  class Answered final : public UrlOpening {
   public:
    explicit Answered(Status answer) : answer_(std::move(answer)) {}
    std::optional<Status> Answer() override { return answer_; }

   private:
    Status answer_;
  };
};

}  // namespace trilane
