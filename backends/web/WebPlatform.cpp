/*
 * Builds the browser's backends in two stages and hands them to the game. Create() does the steps
 * that can fail and returns the first error; the constructor then only wires the parts together.
 * InstallInto() lends out pointers to them, so this object must outlive their use through the
 * Platform.
 */
#include "backends/web/WebPlatform.h"

namespace trilane {

Result<std::unique_ptr<WebPlatform>> WebPlatform::Create(const WebOptions& options) {
  using R = Result<std::unique_ptr<WebPlatform>>;
  Result<std::string> contentUrl = DesktopApplicationFacts::NormalizeContentUrl(options.contentUrl);
  if (!contentUrl) return R::Failure(contentUrl.error());
  Result<std::string> assets = DesktopApplicationFacts::ResolveAssetsDir(options.assetsDir);
  if (!assets) return R::Failure(assets.error());
  const std::string picked = options.dataDir + "/" + kPickedSongsFolder;
  if (Status created = LocalFileSystem().CreateDirectory(picked); !created) return R::Failure(created.error());
  auto prefs = SqlitePreferenceStore::Open(options.dataDir + "/" + kPreferenceFileName);
  if (!prefs) return R::Failure(prefs.error());
  DesktopApplicationFacts app(options.dataDir, assets.value(), contentUrl.value());
  // The constructor is private, out of reach of std::make_unique.
  return std::unique_ptr<WebPlatform>(new WebPlatform(std::move(app), std::move(prefs).value(), options));
}

// Members are built in the order the class declares them: shared_ uses app_ and loader_, and
// bridge_ uses shared_ and picker_, so reordering the declarations would pass on unbuilt objects.
WebPlatform::WebPlatform(DesktopApplicationFacts app, std::unique_ptr<SqlitePreferenceStore> prefs,
                         const WebOptions& options)
    : app_(std::move(app)),
      prefs_(std::move(prefs)),
      shared_(app_, loader_,
              {.adFill = options.adFill,
               .storageRoots = {app_.persistentDataPath() + "/" + kPickedSongsFolder},
               .showReminder = [this](const NotificationService::Notification& shown) {
                 notifier_.Show(shown.title, shown.body);
               }}),
      picker_(app_.persistentDataPath() + "/" + kPickedSongsFolder),
      bridge_(shared_.bridge(), picker_) {}

bool WebPlatform::WorkInFlight() const { return loader_.ActiveCount() > 0 || shared_.IsBusy(); }

void WebPlatform::InstallInto(Platform& platform) {
  platform.prefs = prefs_.get();
  platform.loader = &loader_;
  platform.app = &app_;
  shared_.InstallInto(platform);
  // Set after the shared backends install theirs, so the web bridge is the one that stays.
  platform.bridge = &bridge_;
  platform.urls = &urls_;
}

}  // namespace trilane
