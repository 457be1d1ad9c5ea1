/*
 * Keeps the save record in memory behind a load-on-demand accessor and writes it back on pause and
 * on quit, both through SaveData, which skips a record that was never loaded.
 */
#include "content/CoreData.h"

#include "content/StorageHelper.h"
#include "engine/Log.h"

namespace trilane {

PlayerData* CoreData::GetPlayerData() {
  CoreData* owner = instance();
  return owner ? &owner->LoadedRecord() : nullptr;
}

PlayerData& CoreData::LoadedRecord() {
  if (IsLoaded()) return *playerData;
  std::unique_ptr<PlayerData> loaded = StorageHelper::LoadData(PlayerData::kFileName);
  playerData = loaded ? std::move(loaded) : std::make_unique<PlayerData>();
  // Set for a fresh empty record too, so later calls return it without reading the file again.
  playerData->isLoad = true;
  return *playerData;
}

void CoreData::SaveData() {
  if (!IsLoaded()) return;
  // The record stays in memory whatever happens, so the next pause tries again.
  if (Status saved = playerData->Save(); !saved) Log::Error("[SaveData] Exception: " + std::string(PlayerData::kFileName) + " " + saved.error());
}

void CoreData::OnApplicationPause(bool paused) {
  if (!paused) return;
  Log::Error("Pause");
  SaveData();
}

void CoreData::OnApplicationQuit() { SaveData(); }

}  // namespace trilane
