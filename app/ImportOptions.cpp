/*
 * Adds the import options to the command line and, separately, routes the permission service's
 * questions to the game's question box.
 */
#include "app/ImportOptions.h"

#include <map>

#include "menus/CofirmPanel.h"

namespace trilane {

namespace {
constexpr char kStorageQuestion[] = "Allow Trilane to read the music on this computer?";
}

void AddImportOptions(CLI::App& app, DesktopOptions& desktop) {
  app.add_option("--music-dir", desktop.musicDirs,
                 "A folder the music browser scans for MP3s (repeatable; default: the XDG music folder, else ~/Music)");
  const std::map<std::string, StorageAccess> answers{
      {"grant", StorageAccess::Grant}, {"deny", StorageAccess::Deny}, {"ask", StorageAccess::Ask}};
  // The transformer stores the enum value for the typed word, so "deny" becomes
  // StorageAccess::Deny, and a word such as "maybe" is refused at parsing.
  app.add_option("--storage-permission", desktop.storageAccess,
                 "What the storage permission answers: grant, deny, or ask the player each time")
      ->transform(CLI::CheckedTransformer(answers))
      ->default_str("grant");
}

void AskStorageThroughTheGame(DesktopPermissionService& permissions) {
  permissions.SetAsker([](const std::string& /*permission*/, std::function<void(bool)> answer) {
    // Looked up at each question, not when the asker is set. Without a box the answer is no, so
    // the caller is not left waiting.
    CofirmPanel* ask = CofirmPanel::instance();
    if (!ask) {
      answer(false);
      return;
    }
    ask->Show(kStorageQuestion, std::move(answer));
  });
}

}  // namespace trilane
