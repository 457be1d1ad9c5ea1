#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace trilane {

class GameObject;
class Image;
class ItemGame;
class SpinAnimation;
class Text;

// One row of the home song list: the song's name, theme disc, stars and unlock state, and
// its buttons (play, unlock by video, unlock by coins, import a song, delete a local song).
// The row is reused for other songs as the list scrolls, so whatever a tap sets going
// (a video, a purchase) holds on to the song of the moment of the tap.
class SongItemControl : public Component {
 public:
  Image* imgBgSong = nullptr;
  Image* imgBorderDisc = nullptr;
  Image* imgIconMap = nullptr;
  Image* imgIconPlay = nullptr;
  Text* txtNameSong = nullptr;
  Text* txtSuggestSong = nullptr;
  Text* txtUploadSong = nullptr;
  GameObject* objStarContainer = nullptr;
  std::vector<GameObject*> objStarActives;
  GameObject* objRecycle = nullptr;
  GameObject* objOpen = nullptr;
  GameObject* objVideo = nullptr;
  GameObject* objCurrency = nullptr;
  Text* txtValueCurrency = nullptr;
  GameObject* objUpload = nullptr;
  GameObject* btnVideoUpLoad = nullptr;
  std::string sprtPlay = "play";
  std::string sprtStop = "pause";
  Text* textProgress = nullptr;
  SpinAnimation* animRotation = nullptr;
  GameObject* objSelected = nullptr;  // the glow round the selected song's row

  void SetUp(std::shared_ptr<ItemGame> songItem);
  void ResetSongItem();
  void SetUpData();
  void SetTypeUpload();
  void SetTypeOpen();
  void SetTypeVideo();
  void SetTypeCurrency();
  void RotationIconMap();
  void StopRotationIconMap();

  void OnBtnPlay();
  void OnBtnPlayMusicBackGround();
  void OnBtnVideo();
  void OnBtnCurrency();
  void OnBtnUpLoad();
  void OnBtnRecycle();
  // Makes `song` the current song and opens the mode choice over the home screen.
  static void ChoseType(const std::shared_ptr<ItemGame>& song);
  void PlayGame() { ChoseType(_songItem); }

  [[nodiscard]] const std::shared_ptr<ItemGame>& songItem() const { return _songItem; }

  static constexpr char kAskDelete[] = "Do you want delete?\n";
  // In place of the stars or the unlock hint, while the content server cannot be reached,
  // on an official song that has nothing to play in the song folder yet.
  static constexpr char kNeedsNetwork[] = "Needs the network";

 protected:
  void Update() override;
  void OnCloned(const CloneMap& map) override;

 private:
  void HideAll();
  // After an unlock: the row, if it still shows `song`, becomes an open song's row (play, stars).
  void ShowUnlocked(const std::shared_ptr<ItemGame>& song, GameObject* lockGroup);
  [[nodiscard]] bool NeedsNetwork() const;
  void ShowNeedsNetwork();

  std::shared_ptr<ItemGame> _songItem;
  bool _isShowLoadingPrgress = false;
  bool _shownWithServerReached = true;  // the row is redrawn when the server's reach changes
};

}  // namespace trilane
