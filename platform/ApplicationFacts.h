#pragma once
#include <string>

namespace trilane {

enum class RuntimePlatform { Desktop, Android };

// Facts about the installed application, fixed for the life of the process.
class ApplicationFacts {
 public:
  virtual ~ApplicationFacts() = default;

  // The writable folder that survives restarts and updates, without a trailing "/".
  [[nodiscard]] virtual std::string persistentDataPath() const = 0;
  // URL prefix of the read-only data packaged with the app, ending in "/". Files under it
  // are read only through the HTTP/file loader.
  [[nodiscard]] virtual std::string packagedDataUrl() const = 0;
  // Base URL of the content server, ending in "/".
  [[nodiscard]] virtual std::string contentBaseUrl() const = 0;

  [[nodiscard]] virtual std::string identifier() const = 0;
  [[nodiscard]] virtual std::string productName() const = 0;
  [[nodiscard]] virtual std::string version() const = 0;
  // The address of the app's details page in the store, up to the app id that follows it.
  [[nodiscard]] virtual std::string storeUrl() const = 0;
  [[nodiscard]] virtual RuntimePlatform platform() const = 0;
  [[nodiscard]] bool isMobile() const { return platform() == RuntimePlatform::Android; }
};

}  // namespace trilane
