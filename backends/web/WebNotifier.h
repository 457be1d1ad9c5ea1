#pragma once
#include <string>

namespace trilane {

// Shows a reminder through the browser's notifications once the player allowed them (the
// page asks at their first tap, once), otherwise writes it as a log line, as the desktop
// does without a notification daemon: a player who said no gets no reminders.
class WebNotifier {
 public:
  void Show(const std::string& title, const std::string& body);
};

}  // namespace trilane
