#pragma once
#include <string>
#include <vector>

#include "economy/ShopEffectObjectAble.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Screen.h"
#include "engine/World.h"

namespace trilane {

// The data many screens read: the packaged catalogue, fog colours per theme, the song
// cards' pictures, the sword materials per weapon effect, the tutorial's file name. Every field but instance is scene data.
class GlobalData : public Component {
 public:
  inline static GlobalData* instance = nullptr;

  // The packaged official catalogue: a song list JSON text.
  std::string songDataAndroid;
  // Fog and camera background colour of a level, by theme - 1.
  std::vector<Color> colorFogs;
  // Song row backgrounds by unlock type, and the song discs by theme (sprite names).
  std::string sprtBgSongUpLoad, sprtBgSongOpen, sprtBgSongVideo, sprtBgSongCurrency;
  std::string sprtThemeSong1, sprtThemeSong2, sprtThemeSong3, sprtThemeSong4, sprtThemeSong5, sprtThemeSong6;
  // The effects shop's catalogue; its index is the weapon effect id.
  ShopEffectObjectAble shopEffectObjectAble;
  // Material name of the sword per weapon effect id.
  std::vector<std::string> materialsEff;
  // Base file name of the tutorial song's packaged files (X.mp3 and its chart X.json).
  std::string songTotuAndroid = "tutorial";

  // What the game asks of the display while it runs: never dim or sleep, no vertical
  // sync, and frames at the display's refresh rate when that is above 60 Hz, else 60.
  static void ApplyDeviceSettings(Screen& screen);

  // A stored weapon effect id as the tables can use it: an id the effects have no entry
  // for (a stored value from a newer shop, or a damaged one) is read as effect 0, and the
  // stored value stays as it is.
  [[nodiscard]] static int KnownEffectId(int id);
  // The equipped weapon effect ("PlayerActiveEff") as the tables can use it.
  [[nodiscard]] static int ActiveEffectId();

 protected:
  void Awake() override { instance = this; }
  void Start() override { ApplyDeviceSettings(world().screen()); }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
};

}  // namespace trilane
