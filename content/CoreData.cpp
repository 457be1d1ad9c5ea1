#include "content/CoreData.h"

#include "content/StorageHelper.h"
#include "engine/Log.h"
#include "platform/Platform.h"
#include "platform/PreferenceStore.h"

namespace trilane {

PlayerData* CoreData::GetPlayerData() {
  CoreData* owner = instance();
  return owner ? &owner->LoadedRecord() : nullptr;
}

PlayerData& CoreData::LoadedRecord() {
  if (IsLoaded()) return *playerData;
  std::unique_ptr<PlayerData> loaded = StorageHelper::LoadData(PlayerData::kFileName, &_fileReplaceable);
  playerData = loaded ? std::move(loaded) : std::make_unique<PlayerData>();
  playerData->isLoad = true;
  return *playerData;
}

void CoreData::SaveData() {
  if (!IsLoaded()) return;
  if (!_fileReplaceable) {
    Log::Error("[SaveData] Exception: " + std::string(PlayerData::kFileName) +
               " the file on disk could neither be read nor kept aside, so it is not saved over");
    return;
  }
  // The record stays in memory whatever happens, so the next pause tries again.
  if (Status saved = playerData->Save(); !saved) Log::Error("[SaveData] Exception: " + std::string(PlayerData::kFileName) + " " + saved.error());
}

void CoreData::OnApplicationPause(bool paused) {
  if (!paused) return;
  Log::Error("Pause");
  SaveData();
  // The last moment a phone surely gives the app: what the store could not write yet is
  // tried again here (and logged by the store when it still cannot be).
  if (PreferenceStore* prefs = GetPlatform().prefs) (void)prefs->StorePending();
}

void CoreData::OnApplicationQuit() { SaveData(); }

}  // namespace trilane
