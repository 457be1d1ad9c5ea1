#pragma once
#include <CLI/CLI.hpp>

#include "backends/desktop/DesktopPlatform.h"

namespace trilane {

struct ServiceOptions {
  bool listReminders = false;
};

// --store-url URL (the store's details page, up to the app id) and --list-reminders.
void AddServiceOptions(CLI::App& app, DesktopOptions& desktop, ServiceOptions& options);

// Prints the reminder schedule kept in the data folder, one JSON line per reminder
// (channel, title, body, local due time in ISO 8601), in schedule order. Returns the exit code.
int RunListReminders(const DesktopPlatform& backends);

}  // namespace trilane
