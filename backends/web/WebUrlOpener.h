#pragma once
#include <memory>

#include "platform/UrlOpener.h"

namespace trilane {

// Opens a web address in a new tab of the player's browser. The page's thread opens it: the
// game's thread has no window to open one from.
class WebUrlOpener final : public UrlOpener {
 public:
  [[nodiscard]] std::unique_ptr<UrlOpening> OpenUrl(const std::string& url) override;
};

}  // namespace trilane
