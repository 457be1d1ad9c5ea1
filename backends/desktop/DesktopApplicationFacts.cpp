/*
 * Turns command-line options and environment values into the folders and URLs the game reads. The
 * static functions resolve or check one value each, and those that can refuse it return a Failure
 * with a message for the player; the constructor then stores the results, checking nothing itself.
 * Stored folders have no trailing slash and content URLs have one, so that other code can join
 * names to them by plain concatenation.
 */
#include "backends/desktop/DesktopApplicationFacts.h"

#include <filesystem>

namespace trilane {

namespace fs = std::filesystem;

namespace {

// Every packaged data folder holds the official catalogue.
constexpr char kPackagedCatalogue[] = "songdata.json";

// Stops at one character so that the root folder survives: "/a//" becomes "/a", but "//" becomes
// "/" and not an empty path.
std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

DesktopApplicationFacts::DesktopApplicationFacts(std::string persistentFolder, std::string assetsFolder,
                                                 std::string contentBaseUrl)
    : persistentFolder_(WithoutTrailingSlash(std::move(persistentFolder))),
      assetsFolder_(WithoutTrailingSlash(std::move(assetsFolder))),
      contentBaseUrl_(std::move(contentBaseUrl)) {}

Result<std::string> DesktopApplicationFacts::ResolveDataDir(const std::string& dataDir, const char* xdgDataHome,
                                                            const char* home) {
  std::error_code ec;
  if (!dataDir.empty()) {
    // A relative option is taken from the current working directory: "data/../x/" given in
    // /home/me ends as "/home/me/x". The normalising works on the text alone and follows no
    // symbolic links.
    const fs::path absolute = fs::absolute(dataDir, ec);
    if (ec) return Result<std::string>::Failure("--data-dir " + dataDir + ": " + ec.message());
    return WithoutTrailingSlash(absolute.lexically_normal().string());
  }
  // The base-directory rules say a relative XDG_DATA_HOME is invalid and must be ignored.
  if (xdgDataHome && fs::path(xdgDataHome).is_absolute())
    return WithoutTrailingSlash((fs::path(xdgDataHome) / "trilane").lexically_normal().string());
  if (home && fs::path(home).is_absolute())
    return WithoutTrailingSlash((fs::path(home) / ".local/share/trilane").lexically_normal().string());
  return Result<std::string>::Failure(
      "no folder for the player's data: set --data-dir, XDG_DATA_HOME or HOME to an absolute path");
}

Result<std::string> DesktopApplicationFacts::NormalizeContentUrl(const std::string& url) {
  for (const char* scheme : {"http://", "https://", "file://"}) {
    if (url.starts_with(scheme) && url.size() > std::string_view(scheme).size())
      return url.ends_with('/') ? url : url + "/";
  }
  return Result<std::string>::Failure("--content-url " + url + ": expected an http://, https:// or file:// URL");
}

Result<std::string> DesktopApplicationFacts::CheckStoreUrl(const std::string& url) {
  for (const char* scheme : {"http://", "https://"})
    if (url.starts_with(scheme) && url.size() > std::string_view(scheme).size()) return url;
  return Result<std::string>::Failure("--store-url " + url + ": expected an http:// or https:// URL");
}

std::string DesktopApplicationFacts::DefaultAssetsFolder() {
  std::error_code ec;
  const fs::path executable = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // For an executable at /opt/t/bin/game this gives /opt/t/share/trilane. The catalogue must be
    // there too, otherwise a build run from its own tree would take a folder without game data.
    const fs::path installed = (executable.parent_path() / ".." / "share" / "trilane").lexically_normal();
    if (fs::is_regular_file(installed / kPackagedCatalogue, ec)) return installed.string();
  }
  return TRILANE_ASSETS_DIR;
}

Result<std::string> DesktopApplicationFacts::ResolveAssetsDir(const std::string& assetsDir) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(assetsDir, ec).lexically_normal();
  if (ec) return Result<std::string>::Failure("--assets-dir " + assetsDir + ": " + ec.message());
  // With an error code passed, this call answers false instead of throwing, so a folder that
  // cannot be examined is also reported as having no game data.
  if (!fs::is_regular_file(absolute / kPackagedCatalogue, ec))
    return Result<std::string>::Failure("--assets-dir " + assetsDir + ": no packaged game data there (no " +
                                        kPackagedCatalogue + ")");
  return WithoutTrailingSlash(absolute.string());
}

std::string DesktopApplicationFacts::packagedDataUrl() const { return "file://" + assetsFolder_ + "/"; }

}  // namespace trilane
