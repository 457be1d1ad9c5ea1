/*
 * Turns the options into a ready set of backends, or into the text of the first error met on the
 * way. Create resolves the folders and addresses, makes the data folder, proves it writable and
 * opens the preference store in it, and only then runs the constructor, which has no way to return
 * an error. InstallInto hands out plain pointers to the members, so this object has to outlive the
 * platform's use of them.
 */
#include "backends/desktop/DesktopPlatform.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "backends/desktop/DesktopStorageRoots.h"

namespace trilane {

namespace {

// Makes a file in the folder: the one question that answers whether anything the game
// writes can land there (permissions, a read-only mount, root's exceptions). The file has
// no name where the file system allows it, so a start killed here leaves nothing behind.
Status CheckWritable(const std::string& folder) {
  // O_TMPFILE takes the folder itself as the path and makes an unnamed file in it, which vanishes
  // when the descriptor is closed.
  int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  // EOPNOTSUPP comes from a file system without unnamed files, EISDIR from a kernel that does not
  // know the flag and sees a folder opened for writing. Any other error, such as EACCES or EROFS,
  // is already the answer and skips the second try.
  const bool unnamedUnsupported = fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR);
  const std::string probe = folder + "/.write-check-" + std::to_string(::getpid());
  if (unnamedUnsupported) fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0)
    return Status::Failure("The data folder " + folder + " cannot be written (" + std::strerror(errno) +
                           "), so nothing you play could be kept: choose another one with --data-dir");
  ::close(fd);
  if (unnamedUnsupported) ::unlink(probe.c_str());
  return Status::Ok();
}

}  // namespace

Result<std::unique_ptr<DesktopPlatform>> DesktopPlatform::Create(const DesktopOptions& options) {
  using R = Result<std::unique_ptr<DesktopPlatform>>;
  Result<std::string> folder =
      DesktopApplicationFacts::ResolveDataDir(options.dataDir, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  if (!folder) return R::Failure(folder.error());
  Result<std::string> contentUrl = DesktopApplicationFacts::NormalizeContentUrl(options.contentUrl);
  if (!contentUrl) return R::Failure(contentUrl.error());
  Result<std::string> assets = DesktopApplicationFacts::ResolveAssetsDir(options.assetsDir);
  if (!assets) return R::Failure(assets.error());
  // The folder must exist before it can be probed, and the probe runs before the store is opened
  // so that a read-only folder gets its own explanation.
  if (Status created = LocalFileSystem().CreateDirectory(folder.value()); !created) return R::Failure(created.error());
  if (Status writable = CheckWritable(folder.value()); !writable) return R::Failure(writable.error());
  auto prefs = SqlitePreferenceStore::Open(folder.value() + "/" + kPreferenceFileName);
  if (!prefs) return R::Failure(prefs.error());
  Result<std::string> storeUrl = DesktopApplicationFacts::CheckStoreUrl(options.storeUrl);
  if (!storeUrl) return R::Failure(storeUrl.error());
  DesktopApplicationFacts app(folder.value(), assets.value(), contentUrl.value());
  app.SetStoreUrl(storeUrl.value());
  // The constructor is private, which std::make_unique could not reach.
  return std::unique_ptr<DesktopPlatform>(new DesktopPlatform(std::move(app), std::move(prefs).value(), options));
}

// Members are built in the order the class declares them: app_ first, since notifier_ and shared_
// read it, and notifier_ before shared_, whose callback uses it. Destruction runs the other way
// round, so the notifier outlives that callback.
DesktopPlatform::DesktopPlatform(DesktopApplicationFacts app, std::unique_ptr<SqlitePreferenceStore> prefs,
                                 const DesktopOptions& options)
    : app_(std::move(app)),
      prefs_(std::move(prefs)),
      notifier_(app_.productName()),
      shared_(app_, loader_,
              {.adFill = options.adFill,
               .storageRoots =
                   DesktopStorageRoots::Resolve(options.musicDirs, std::getenv("HOME"), std::getenv("XDG_CONFIG_HOME")),
               .storageAccess = options.storageAccess,
               .showReminder = [this](const NotificationService::Notification& shown) {
                 notifier_.Show(shown.title, shown.body);
               }}) {}

bool DesktopPlatform::WorkInFlight() const { return loader_.ActiveCount() > 0 || shared_.IsBusy(); }

void DesktopPlatform::InstallInto(Platform& platform) {
  platform.prefs = prefs_.get();
  platform.loader = &loader_;
  platform.app = &app_;
  shared_.InstallInto(platform);
  platform.urls = &urls_;
}

}  // namespace trilane
