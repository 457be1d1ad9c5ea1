#pragma once
#include "platform/ApplicationFacts.h"

namespace trilane {

// An application with no folders and no servers: every path and URL is empty.
class NullApplicationFacts final : public ApplicationFacts {
 public:
  [[nodiscard]] std::string persistentDataPath() const override { return {}; }
  [[nodiscard]] std::string packagedDataUrl() const override { return {}; }
  [[nodiscard]] std::string contentBaseUrl() const override { return {}; }
  [[nodiscard]] std::string identifier() const override { return {}; }
  [[nodiscard]] std::string productName() const override { return {}; }
  [[nodiscard]] std::string version() const override { return {}; }
  [[nodiscard]] std::string storeUrl() const override { return {}; }
  [[nodiscard]] RuntimePlatform platform() const override { return RuntimePlatform::Desktop; }
};

}  // namespace trilane
