/*
 * Tells which imported songs make no level, from the saved chart or, without one, from the paths
 * remembered during this run.
 */
#include "menus/UnplayableSongs.h"

#include "content/CoreData.h"
#include "core/ItemGame.h"
#include "menus/ChoseTypePanel.h"

namespace trilane {

bool UnplayableSongs::Contains(const ItemGame& song) {
  if (!song.isLocalSong) return false;
  if (CoreData::HasInstance()) {
    const SongsNotes& saved = CoreData::GetPlayerData()->GetSongsNotes();
    const auto chart = saved.find(song.path);
    // A saved chart decides alone, so a remembered path cannot overrule it.
    if (chart != saved.end()) return !ChoseTypePanel::MakesALevel(&chart->second);
  }
  return madeTooShort_.contains(song.path);
}

void UnplayableSongs::Remember(const ItemGame& song, const std::vector<NoteData>* chart) {
  if (ChoseTypePanel::MakesALevel(chart))
    madeTooShort_.erase(song.path);
  else
    madeTooShort_.insert(song.path);
}

}  // namespace trilane
