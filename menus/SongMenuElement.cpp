/*
 * Forwards a song to the row's cell, if one is set.
 */
#include "menus/SongMenuElement.h"

#include "menus/SongItemControl.h"

namespace trilane {

void SongMenuElement::SetFile(std::shared_ptr<ItemGame> itemGame) {
  if (songItemControl) songItemControl->SetUp(std::move(itemGame));
}

// Without this, a clone would keep pointing at the source row's cell.
void SongMenuElement::OnCloned(const CloneMap& map) { songItemControl = map.Remap(songItemControl); }

}  // namespace trilane
