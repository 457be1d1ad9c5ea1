#include "backends/web/WebPlatform.h"

namespace trilane {

Result<std::unique_ptr<WebPlatform>> WebPlatform::Create(const WebOptions& options) {
  using R = Result<std::unique_ptr<WebPlatform>>;
  Result<std::string> contentUrl = DesktopApplicationFacts::NormalizeContentUrl(options.contentUrl);
  if (!contentUrl) return R::Failure(contentUrl.error());
  Result<std::string> assets = DesktopApplicationFacts::ResolveAssetsDir(options.assetsDir);
  if (!assets) return R::Failure(assets.error());
  if (Status created = LocalFileSystem().CreateDirectory(options.dataDir); !created) return R::Failure(created.error());
  auto prefs = SqlitePreferenceStore::Open(options.dataDir + "/" + kPreferenceFileName);
  if (!prefs) return R::Failure(prefs.error());
  DesktopApplicationFacts app(options.dataDir, assets.value(), contentUrl.value());
  return std::unique_ptr<WebPlatform>(new WebPlatform(std::move(app), std::move(prefs).value(), options));
}

WebPlatform::WebPlatform(DesktopApplicationFacts app, std::unique_ptr<SqlitePreferenceStore> prefs,
                         const WebOptions& options)
    : app_(std::move(app)),
      prefs_(std::move(prefs)),
      analytics_(loader_, files_, app_.contentBaseUrl(), app_.persistentDataPath()),
      ads_(options.adFill),
      notifications_(files_, app_.persistentDataPath(),
                     [this](const NotificationService::Notification& shown) { notifier_.Show(shown.title, shown.body); }),
      bridge_({}),
      permissions_(StorageAccess::Grant) {}

bool WebPlatform::WorkInFlight() const {
  return loader_.ActiveCount() > 0 || decoder_.IsBusy() || onsets_.IsBusy();
}

void WebPlatform::InstallInto(Platform& platform) {
  platform.prefs = prefs_.get();
  platform.files = &files_;
  platform.serializer = &serializer_;
  platform.loader = &loader_;
  platform.app = &app_;
  platform.decoder = &decoder_;
  platform.onsets = &onsets_;
  platform.ads = &ads_;
  platform.analytics = &analytics_;
  platform.notifications = &notifications_;
  platform.urls = &urls_;
  platform.bridge = &bridge_;
  platform.permissions = &permissions_;
}

}  // namespace trilane
