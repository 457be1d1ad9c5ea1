#pragma once
#include <chrono>

namespace trilane {

// The data folder of the web game lives in the page's file system, which the page fills from
// the browser's IndexedDB before the game starts and copies back there (one IndexedDB
// transaction for all that changed, so a tab closed meanwhile keeps the old data or the new,
// never a mix). The page copies it every few seconds and when it goes to the background;
// the game asks for a copy where it has just saved.
class WebDataFolder {
 public:
  // Asks the page for a copy and goes on at once.
  static void RequestPersist();
  // Asks the page for a copy and waits until it is stored, at most `limit`. False when the
  // browser refused it (storage refused or full) or it did not finish in time.
  static bool PersistAndWait(std::chrono::milliseconds limit);
};

}  // namespace trilane
