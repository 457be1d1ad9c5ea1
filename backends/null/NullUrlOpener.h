#pragma once
#include "platform/UrlOpener.h"

namespace trilane {

// No way to open a page: every URL is refused with the reason.
class NullUrlOpener final : public UrlOpener {
 public:
  Status OpenUrl(const std::string&) override { return Status::Failure("no URL opener on this platform"); }
};

}  // namespace trilane
