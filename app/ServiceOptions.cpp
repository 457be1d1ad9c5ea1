/*
 * Binds the store address and the reminder flag to the command line, and prints the pending
 * reminders.
 */
#include "app/ServiceOptions.h"

#include <iostream>

namespace trilane {

// The parser writes into both structs when it parses, so they have to outlive that. Without
// --store-url the address keeps its present value.
void AddServiceOptions(CLI::App& app, DesktopOptions& desktop, ServiceOptions& options) {
  app.add_option("--store-url", desktop.storeUrl,
                 "The store's details page of the app, up to its id (the settings' Rate us button)")
      ->capture_default_str();
  app.add_flag("--list-reminders", options.listReminders, "Print the scheduled reminders, one JSON line each");
}

int RunListReminders(const DesktopPlatform& backends) {
  for (const NotificationService::PendingEntry& entry : backends.notifications().Pending())
    std::cout << DesktopNotificationService::ReminderLine(entry) << "\n";
  return 0;
}

}  // namespace trilane
