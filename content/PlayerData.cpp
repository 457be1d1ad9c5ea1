/*
 * Creates the chart dictionary on demand and saves the record through StorageHelper.
 */
#include "content/PlayerData.h"

#include "content/StorageHelper.h"

namespace trilane {

SongsNotes& PlayerData::GetSongsNotes() {
  if (!songsNotes) songsNotes.emplace();
  return *songsNotes;
}

Status PlayerData::Save() const { return StorageHelper::SaveData(kFileName, *this); }

}  // namespace trilane
