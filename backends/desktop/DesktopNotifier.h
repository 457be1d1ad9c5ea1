#pragma once
#include <string>

#include "backends/desktop/BackgroundQueue.h"

namespace trilane {

// Pops up a notification on the desktop through libnotify when the session has a
// notification daemon, otherwise writes it as a log line. The talk with the daemon runs on
// a thread of its own, so a slow or missing daemon never holds up a frame.
class DesktopNotifier {
 public:
  explicit DesktopNotifier(std::string appName);
  DesktopNotifier(const DesktopNotifier&) = delete;
  DesktopNotifier& operator=(const DesktopNotifier&) = delete;

  void Show(const std::string& title, const std::string& body);

 private:
  void ShowNow(const std::string& title, const std::string& body);

  std::string appName_;
  bool initialised_ = false;  // on the worker thread only
  BackgroundQueue worker_;
};

}  // namespace trilane
