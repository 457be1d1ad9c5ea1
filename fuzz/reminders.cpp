// The reminder schedule is a file in the player's folder that any crash, disk or person may
// have changed: any bytes must give a schedule (or an empty one, the text kept aside),
// never a crash, and a schedule that reads writes back to one that reads the same.
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "backends/desktop/DesktopNotificationService.h"
#include "backends/desktop/LocalFileSystem.h"
#include "engine/Log.h"

namespace {

const std::string& Folder() {
  static const std::string folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "trilane-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return pattern;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace trilane;
  static CapturingLogSink quiet;
  Log::SetSink(&quiet);
  quiet.Clear();
  LocalFileSystem files;
  const std::string path = Folder() + "/" + DesktopNotificationService::kFileName;
  std::filesystem::remove(path + ".bad");
  if (!files.WriteFile(path, std::string(reinterpret_cast<const char*>(data), size))) std::abort();
  const auto clock = [] { return std::chrono::system_clock::time_point(std::chrono::hours(24 * 365 * 50)); };
  DesktopNotificationService read(files, Folder(), [](const NotificationService::Notification&) {}, clock);
  const std::size_t pending = read.Pending().size();
  read.Initialize({});  // writes the schedule back
  DesktopNotificationService again(files, Folder(), [](const NotificationService::Notification&) {}, clock);
  if (again.Pending().size() != pending) std::abort();
  again.Poll();
  return 0;
}
