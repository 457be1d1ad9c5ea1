#include "core/ItemGame.h"

#include "core/Facilities.h"
#include "platform/PreferenceStore.h"

namespace trilane {

ItemGame::ItemGame(std::string path_, std::string name_, int currency_, std::string type_, int theme_,
                   bool isLocalSong_)
    : path(std::move(path_)), name(std::move(name_)), currency(currency_), theme(theme_), isLocalSong(isLocalSong_) {
  type = Prefs().GetString(StringUtility::PlayerPerfabsSongType + path).value_or(std::move(type_));
  if (isLocalSong) pathMp3 = path;
}

}  // namespace trilane
