#pragma once
#include <functional>
#include <string>

#include "content/SongDictionary.h"
#include "engine/Component.h"

namespace trilane {

// The song catalogue of the home list: the import entry, the player's imported songs
// (newest first) and the official songs (catalogue order). Built at boot and after every
// import or removal; the object survives scene loads, so a level scene still reads the
// maps the home scene used.
class SongGameManager : public Component {
 public:
  inline static SongGameManager* instance = nullptr;

  // The packaged official catalogue (scene data): a song list JSON text.
  std::string officialCatalogue;

  // Every row of the home list, keyed by path, in display order.
  SongDictionary songs;
  // Every entry of the local song list file, in file order, also those whose device file
  // is gone: this is what an import or a removal writes back.
  SongDictionary songsLocalSong;
  // The official songs, in catalogue order.
  SongDictionary songOfficeSong;

  using LoadComplete = std::function<void()>;

  // Rebuilds the three maps; `onLoadComplete` (may be empty) runs when they are ready,
  // within this call.
  void GetSongList(const LoadComplete& onLoadComplete);
  void AddLocalSong(const LoadComplete& onLoadComplete);
  void AddOfficeSong(const LoadComplete& onLoadComplete);

  // A new map of the official songs whose current type is `type`, in catalogue order.
  [[nodiscard]] SongDictionary GetSongFollowType(const std::string& type) const;
  // The first row of the home list with that path, or null.
  [[nodiscard]] SongDictionary::Song GetSongFollowPath(const std::string& path) const;

 protected:
  // The first to wake becomes the instance and survives scene loads; a later one, while
  // the first lives, removes its own object.
  void Awake() override;
  void OnDestroy() override;

 private:
  void TakeLocalList(const std::string& text);
  void ShowLocalSongsNewestFirst();
  void ShowRow(const SongDictionary::Song& song);
};

}  // namespace trilane
