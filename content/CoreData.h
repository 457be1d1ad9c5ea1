#pragma once
#include <memory>

#include "content/PlayerData.h"
#include "engine/Singleton.h"

namespace trilane {

// Owns the one save record of the process: loads it on first use and saves it when the app
// is paused or quits. A pause also retries the preference writes the store could not make. A process in which nothing asks for the record never touches the
// save file.
class CoreData : public Singleton<CoreData> {
 public:
  CoreData() = default;
  CoreData(const CoreData&) = delete;  // one record per process: never copied into a pool

  // The process-wide record, read from the save file on the first call (an empty record
  // when there is none or it cannot be read). Null, after the singleton's warning, when no
  // CoreData is in the scenes.
  [[nodiscard]] static PlayerData* GetPlayerData();
  // Saves the record when it has been loaded.
  void SaveData();

 protected:
  // Logs "Pause", then saves a loaded record and stores the preference writes the store
  // kept in memory; a resume does nothing.
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  [[nodiscard]] bool IsLoaded() const { return playerData && playerData->isLoad; }
  PlayerData& LoadedRecord();

  std::unique_ptr<PlayerData> playerData;
  // False while the save file holds bytes that could neither be read nor kept aside.
  bool _fileReplaceable = true;
};

}  // namespace trilane
