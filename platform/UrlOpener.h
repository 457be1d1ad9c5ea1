#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/Result.h"

namespace trilane {

// An address handed to the system's handler, which may take a moment to say whether it
// could open it.
class UrlOpening {
 public:
  virtual ~UrlOpening() = default;
  // None while the handler has not answered yet; then Ok, or why the address was not opened.
  [[nodiscard]] virtual std::optional<Status> Answer() = 0;
};

// Opens a web address in the system's browser (or the store app on a phone). The address
// is handed over as it is, as one argument: never through a shell. The caller polls the
// opening (once a frame) for the answer.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  [[nodiscard]] virtual std::unique_ptr<UrlOpening> OpenUrl(const std::string& url) = 0;
};

}  // namespace trilane
