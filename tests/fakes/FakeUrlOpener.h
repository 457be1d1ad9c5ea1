#pragma once
#include <memory>
#include <string>
#include <vector>

#include "backends/null/AnsweredUrlOpening.h"
#include "platform/UrlOpener.h"

namespace trilane {

// Keeps the addresses it is asked to open, for tests; every opening answers `answer` at once.
class FakeUrlOpener final : public UrlOpener {
 public:
  std::unique_ptr<UrlOpening> OpenUrl(const std::string& url) override {
    opened.push_back(url);
    return std::make_unique<AnsweredUrlOpening>(answer);
  }
  std::vector<std::string> opened;
  Status answer = Status::Ok();
};

}  // namespace trilane
