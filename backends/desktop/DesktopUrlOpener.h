#pragma once
#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/UrlOpener.h"

namespace trilane {

// The desktop's handler for web addresses (xdg-open), started directly with the address
// as its one argument. Its answer is its exit status: 0 when a browser took the address,
// anything else (no browser, no handler for it) a failure, as is a handler that cannot be
// started at all. A handler still running after a few seconds has a browser running in
// its foreground, which counts as opened; it is reaped once it ends.
class DesktopUrlOpener final : public UrlOpener {
 public:
  static constexpr char kHandler[] = "xdg-open";
  static constexpr double kGraceSeconds = 3;

  explicit DesktopUrlOpener(std::string handler = kHandler, double graceSeconds = kGraceSeconds);
  std::unique_ptr<UrlOpening> OpenUrl(const std::string& url) override;

 private:
  class HandlerRun;
  // Handlers that outlived their answer, reaped as they end.
  using Strays = std::vector<pid_t>;
  static void Reap(Strays& strays);

  std::string handler_;
  double graceSeconds_;
  std::shared_ptr<Strays> strays_ = std::make_shared<Strays>();
};

}  // namespace trilane
