#pragma once
#include <memory>

#include "engine/ui/ListViewCell.h"

namespace trilane {

class ItemGame;
class SongItemControl;

// A row of the home song list as the list view knows it: it holds the row's song cell.
class SongMenuElement : public ListViewCell {
 public:
  SongItemControl* songItemControl = nullptr;

  // Shows `itemGame` in the row, from a clean slate.
  void SetFile(std::shared_ptr<ItemGame> itemGame);

 protected:
  void OnCloned(const CloneMap& map) override;
};

}  // namespace trilane
