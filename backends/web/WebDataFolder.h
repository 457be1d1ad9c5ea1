#pragma once
#include <chrono>
#include <string>

namespace trilane {

// The data folder of the web game lives in the page's file system, which the page fills from
// the browser's IndexedDB before the game starts and copies back there (one IndexedDB
// transaction for all that changed, so a tab closed meanwhile keeps the old data or the new,
// never a mix). The page copies it every few seconds and when it goes to the background;
// the game asks for a copy where it has just saved. The page tells the game how each copy
// went through trilane_storage_outcome().
class WebDataFolder {
 public:
  static constexpr char kStorageFullNotice[] =
      "Your progress could not be stored on this device: the browser's storage is full.";
  static constexpr char kStorageRefusedNotice[] =
      "Your progress could not be stored on this device: the browser refuses to store it.";

  // Asks the page for a copy and goes on at once.
  static void RequestPersist();
  // Asks the page for a copy and waits until it is stored, at most `limit`. False when the
  // browser refused it (storage refused or full) or it did not finish in time.
  static bool PersistAndWait(std::chrono::milliseconds limit);
  // The notice for the player when the copies began failing since they were last told, once
  // per stretch of failed copies (a stored copy ends the stretch); empty otherwise. Read on
  // the game's thread.
  [[nodiscard]] static std::string TakeNotice();
};

}  // namespace trilane

// Called by the page on its own thread after each copy: 0 stored, 1 the storage is full,
// 2 the browser refused it.
extern "C" void trilane_storage_outcome(int outcome);
