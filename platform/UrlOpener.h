#pragma once
#include <string>

#include "engine/Result.h"

namespace trilane {

// Opens a web address in the system's browser (or the store app on a phone). The address
// is handed over as it is, as one argument: never through a shell.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual Status OpenUrl(const std::string& url) = 0;
};

}  // namespace trilane
