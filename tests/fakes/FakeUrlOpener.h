#pragma once
#include <string>
#include <vector>

#include "platform/UrlOpener.h"

namespace trilane {

// Keeps the addresses it is asked to open, for tests.
class FakeUrlOpener final : public UrlOpener {
 public:
  Status OpenUrl(const std::string& url) override {
    opened.push_back(url);
    return Status::Ok();
  }
  std::vector<std::string> opened;
};

}  // namespace trilane
