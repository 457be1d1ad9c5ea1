#pragma once
#include <memory>

#include "backends/null/AnsweredUrlOpening.h"
#include "platform/UrlOpener.h"

namespace trilane {

// No way to open a page: every URL is refused with the reason.
class NullUrlOpener final : public UrlOpener {
 public:
  [[nodiscard]] std::unique_ptr<UrlOpening> OpenUrl(const std::string&) override {
    return std::make_unique<AnsweredUrlOpening>(Status::Failure("no URL opener on this platform"));
  }
};

}  // namespace trilane
