/*
 * Builds the backends of a desktop run and connects them to the game's platform. Create resolves
 * the folders and addresses and opens the preference store, returning at the first failure, so the
 * constructor receives only values that passed. InstallInto then hands out plain pointers to the
 * members.
 */
#include "backends/DesktopPlatform.h"

#include <cstdlib>

namespace trilane {

Result<std::unique_ptr<DesktopPlatform>> DesktopPlatform::Create(const DesktopOptions& options) {
  using R = Result<std::unique_ptr<DesktopPlatform>>;
  // An unset environment variable arrives as a null pointer, which is passed on as it is.
  Result<std::string> folder =
      DesktopApplicationFacts::ResolveDataDir(options.dataDir, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  if (!folder) return R::Failure(folder.error());
  Result<std::string> contentUrl = DesktopApplicationFacts::NormalizeContentUrl(options.contentUrl);
  if (!contentUrl) return R::Failure(contentUrl.error());
  Result<std::string> assets = DesktopApplicationFacts::ResolveAssetsDir(options.assetsDir);
  if (!assets) return R::Failure(assets.error());
  // The folder has to exist before the store can create its file in it.
  if (Status created = LocalFileSystem().CreateDirectory(folder.value()); !created) return R::Failure(created.error());
  auto prefs = SqlitePreferenceStore::Open(folder.value() + "/" + kPreferenceFileName);
  if (!prefs) return R::Failure(prefs.error());
  Result<std::string> storeUrl = DesktopApplicationFacts::CheckStoreUrl(options.storeUrl);
  if (!storeUrl) return R::Failure(storeUrl.error());
  DesktopApplicationFacts app(folder.value(), assets.value(), contentUrl.value());
  app.SetStoreUrl(storeUrl.value());
  // The constructor is private, so std::make_unique could not call it.
  return std::unique_ptr<DesktopPlatform>(new DesktopPlatform(std::move(app), std::move(prefs).value(), options.adFill));
}

// The facts are moved into app_ first; the other members read app_, as the parameter is
// empty-handed by then.
DesktopPlatform::DesktopPlatform(DesktopApplicationFacts app, std::unique_ptr<SqlitePreferenceStore> prefs,
                                 AdFill adFill)
    : app_(std::move(app)),
      prefs_(std::move(prefs)),
      ads_(adFill),
      analytics_(loader_, files_, app_.contentBaseUrl(), app_.persistentDataPath()),
      notifier_(app_.productName()),
      notifications_(files_, app_.persistentDataPath(), [this](const NotificationService::Notification& shown) {
        // The callback holds this object's address, so the object must not move; Create returns it
        // on the heap.
        notifier_.Show(shown.title, shown.body);
      }) {}

// Ownership stays here: the entries are valid only while this object lives.
void DesktopPlatform::InstallInto(Platform& platform) {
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
}

}  // namespace trilane
