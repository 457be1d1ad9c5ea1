/*
 * Each reminder goes to the worker queue, and on that thread libnotify is tried first; a text it
 * could not show ends up in the log.
 */
#include "backends/desktop/DesktopNotifier.h"

#include <libnotify/notify.h>

#include <cstdlib>

#include "engine/Log.h"

namespace trilane {

DesktopNotifier::DesktopNotifier(std::string appName) : appName_(std::move(appName)) {}

void DesktopNotifier::Show(const std::string& title, const std::string& body) {
  // Title and body are copied into the task, because the caller's strings may be gone by the time
  // the worker runs it.
  worker_.Post([this, title, body] { ShowNow(title, body); });
}

void DesktopNotifier::ShowNow(const std::string& title, const std::string& body) {
  // Without a session bus there is no daemon to reach (and nothing should be launched).
  const bool sessionBus = std::getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr;
  // A failed notify_init leaves the flag false, so the next reminder tries again.
  if (sessionBus && !initialised_) initialised_ = notify_init(appName_.c_str());
  bool shown = false;
  if (sessionBus && initialised_) {
    NotifyNotification* notification = notify_notification_new(title.c_str(), body.c_str(), nullptr);
    GError* error = nullptr;
    shown = notify_notification_show(notification, &error);
    if (error) g_error_free(error);
    g_object_unref(G_OBJECT(notification));
  }
  if (!shown) Log::Info("Reminder: " + title + ": " + body);
}

}  // namespace trilane
