#pragma once
#include <string>

#include "engine/Result.h"
#include "platform/ApplicationFacts.h"

namespace trilane {

// The application facts of a desktop install: the persistent folder and the content server
// come from the command line (or their defaults), the packaged data is the build's
// assets folder read through "file://" URLs.
class DesktopApplicationFacts final : public ApplicationFacts {
 public:
  static constexpr char kDefaultContentUrl[] = "http://127.0.0.1:8765/";
  static constexpr char kDefaultStoreUrl[] = "https://apps.trilane.game/details?id=";

  // Folders are absolute paths; `contentBaseUrl` must already end in "/".
  DesktopApplicationFacts(std::string persistentFolder, std::string assetsFolder, std::string contentBaseUrl);

  // The persistent folder: `dataDir` when given, else $XDG_DATA_HOME/trilane when that
  // variable holds an absolute path, else $HOME/.local/share/trilane. Absolute, no
  // trailing "/".
  [[nodiscard]] static Result<std::string> ResolveDataDir(const std::string& dataDir, const char* xdgDataHome,
                                                          const char* home);
  // An http(s) or file URL, with a "/" appended when missing.
  [[nodiscard]] static Result<std::string> NormalizeContentUrl(const std::string& url);
  // An http(s) URL; nothing else may reach the URL opener from the command line.
  [[nodiscard]] static Result<std::string> CheckStoreUrl(const std::string& url);
  // The packaged data beside an installed executable (`bin/../share/trilane`) when it is
  // there, else the build's assets folder.
  [[nodiscard]] static std::string DefaultAssetsFolder();
  // The packaged data folder `assetsDir` as an absolute path; fails when it holds no
  // packaged data (no catalogue).
  [[nodiscard]] static Result<std::string> ResolveAssetsDir(const std::string& assetsDir);

  [[nodiscard]] std::string persistentDataPath() const override { return persistentFolder_; }
  [[nodiscard]] const std::string& assetsFolder() const { return assetsFolder_; }
  [[nodiscard]] std::string packagedDataUrl() const override;
  [[nodiscard]] std::string contentBaseUrl() const override { return contentBaseUrl_; }
  [[nodiscard]] std::string identifier() const override { return "com.trilane.game"; }
  [[nodiscard]] std::string productName() const override { return "Trilane"; }
  [[nodiscard]] std::string version() const override { return TRILANE_VERSION; }  // the build's project version
  [[nodiscard]] std::string storeUrl() const override { return storeUrl_; }
  void SetStoreUrl(std::string url) { storeUrl_ = std::move(url); }
  [[nodiscard]] RuntimePlatform platform() const override { return RuntimePlatform::Desktop; }

 private:
  std::string persistentFolder_;
  std::string assetsFolder_;
  std::string contentBaseUrl_;
  std::string storeUrl_ = kDefaultStoreUrl;
};

}  // namespace trilane
