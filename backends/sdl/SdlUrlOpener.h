#pragma once
#include "platform/UrlOpener.h"

namespace trilane {

// SDL's URL opener: the desktop's default handler for the address (xdg-open on Linux),
// started directly with the address as its one argument.
class SdlUrlOpener final : public UrlOpener {
 public:
  Status OpenUrl(const std::string& url) override;
};

}  // namespace trilane
