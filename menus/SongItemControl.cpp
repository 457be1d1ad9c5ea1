/*
 * Draws one row of the song list and carries out its taps. Setting a song first hides the row's
 * parts and settles whether the song is the selected one, then shows just the parts its type
 * needs, since the type methods turn on what they use and rely on the rest being hidden. Each
 * frame the row is redrawn if the content server's reach changed, and the download percentage is
 * refreshed. Play, video and coin taps first select the song for the preview, then lead to the
 * mode choice, directly or after an import, a video or a purchase.
 */
#include "menus/SongItemControl.h"

#include <algorithm>
#include <cmath>

#include "content/FileDownloadManager.h"
#include "content/GlobalData.h"
#include "content/SongGameManager.h"
#include "core/ConstraintsProperty.h"
#include "core/ItemGame.h"
#include "core/StringUtility.h"
#include "economy/CoinPurchase.h"
#include "economy/TopBarController.h"
#include "engine/GameObject.h"
#include "engine/WeakRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/ChoseTypePanel.h"
#include "menus/CofirmPanel.h"
#include "menus/HomePanel.h"
#include "menus/RewardedVideo.h"
#include "menus/SpinAnimation.h"
#include "menus/UnplayableSongs.h"
#include "services/SoundController.h"

namespace trilane {

namespace {
void Show(GameObject* o, bool shown) {
  if (o) o->SetActive(shown);
}
template <typename T>
void Show(T* component, bool shown) {
  if (component) component->gameObject().SetActive(shown);
}

// Entry 1 is the default selection; a list with fewer than two entries has none, and the size test
// keeps the lookup in range.
[[nodiscard]] bool IsRowOne(const std::string& path) {
  const SongDictionary& songs = SongGameManager::instance->songs;
  return songs.size() >= 2 && songs[1]->path == path;
}

// Themes 2 to 6 have their own disc; any other theme shows the first.
[[nodiscard]] const std::string& ThemeDisc(const GlobalData& art, int theme) {
  const std::string* discs[] = {&art.sprtThemeSong1, &art.sprtThemeSong2, &art.sprtThemeSong3,
                                &art.sprtThemeSong4, &art.sprtThemeSong5, &art.sprtThemeSong6};
  // The array counts from 0, so theme 4 takes discs[3], while themes 0, 1 and 7 all fall back to
  // discs[0].
  return theme >= 2 && theme <= 6 ? *discs[theme - 1] : *discs[0];
}

void SetSprite(Image* image, const std::string& sprite) {
  if (image) image->sprite = sprite;
}

// Without a download manager the server counts as reached, so no row asks for the network.
[[nodiscard]] bool ContentServerReached() {
  const FileDownloadManager* downloads = FileDownloadManager::instance;
  return !downloads || downloads->contentServerReached;
}
}  // namespace

void SongItemControl::SetUp(std::shared_ptr<ItemGame> songItem) {
  _songItem = std::move(songItem);
  ResetSongItem();
  SetUpData();
}

// Leaves `objSelected` and `textProgress` alone: they belong to the selection, which must survive
// a redraw from Update.
void SongItemControl::HideAll() {
  for (GameObject* o : {objStarContainer, objRecycle, objOpen, objVideo, objCurrency, objUpload, btnVideoUpLoad})
    Show(o, false);
  for (GameObject* star : objStarActives) Show(star, false);
  Show(imgBorderDisc, false);
  Show(imgIconMap, false);
  Show(imgIconPlay, false);
  Show(txtNameSong, false);
  Show(txtSuggestSong, false);
  Show(txtUploadSong, false);
}

// The row may still spin for the song it showed before, so the selection is cleared first and
// given back only if this song is the current one.
void SongItemControl::ResetSongItem() {
  _isShowLoadingPrgress = false;
  StopRotationIconMap();
  HideAll();
  if (!_songItem || _songItem->type == StringUtility::TypeSongUpload) return;  // the upload entry is never selected
  const std::optional<std::string> current = ItemGame::GetCurrentClick();
  if (!current || current->empty()) {
    // With no selection stored yet, the row showing entry 1 makes its song the current one.
    if (IsRowOne(_songItem->path)) {
      RotationIconMap();
      _songItem->SetCurrentClick();
    }
  } else if (*current == _songItem->path) {
    RotationIconMap();
  }
}

void SongItemControl::SetUpData() {
  if (!_songItem) return;
  // Remembered so that Update can tell when this drawing is out of date.
  _shownWithServerReached = ContentServerReached();
  if (_songItem->type == StringUtility::TypeSongUpload) {
    Show(txtUploadSong, true);
    SetTypeUpload();
    return;
  }
  Show(imgBorderDisc, true);
  Show(imgIconMap, true);
  Show(imgIconPlay, true);
  Show(txtNameSong, true);
  if (txtNameSong) txtNameSong->text = _songItem->name;  // the label fits it to the row
  if (const GlobalData* art = GlobalData::instance) SetSprite(imgIconMap, ThemeDisc(*art, _songItem->theme));
  if (_songItem->type == StringUtility::TypeSongVideo)
    SetTypeVideo();
  else if (_songItem->type == StringUtility::TypeSongCurrency)
    SetTypeCurrency();
  else
    SetTypeOpen();
  // Comes last because it hides the stars and replaces the hint that the type methods have just
  // set.
  if (NeedsNetwork()) ShowNeedsNetwork();
}

bool SongItemControl::NeedsNetwork() const {
  return !_songItem->isLocalSong && !ContentServerReached() && !_songItem->PlayableWithoutNetwork();
}

// The row keeps its action: a tap tries the download and, failing, says so with its notice.
void SongItemControl::ShowNeedsNetwork() {
  Show(objStarContainer, false);
  Show(txtSuggestSong, true);
  if (txtSuggestSong) txtSuggestSong->text = kNeedsNetwork;
}

void SongItemControl::SetTypeUpload() {
  Show(objUpload, true);
  if (GlobalData::instance) SetSprite(imgBgSong, GlobalData::instance->sprtBgSongUpLoad);
  // The video button appears under the same condition that makes OnBtnUpLoad ask for a video.
  if (ConstraintsProperty::GetHadUpLoadSong()) Show(btnVideoUpLoad, true);
}

// An imported song that makes no level says why in place of PLAY and its stars; it can
// still be heard and deleted.
void SongItemControl::SetTypeOpen() {
  if (GlobalData::instance) SetSprite(imgBgSong, GlobalData::instance->sprtBgSongOpen);
  if (_songItem->isLocalSong) Show(objRecycle, true);
  // The delete button is already on by now; returning here keeps PLAY and the stars hidden.
  if (UnplayableSongs::Contains(*_songItem)) {
    Show(txtSuggestSong, true);
    if (txtSuggestSong) txtSuggestSong->text = UnplayableSongs::kWhy;
    return;
  }
  Show(objOpen, true);
  Show(objStarContainer, true);
  // The best the player has done on the song, on either difficulty.
  const int best = std::max(_songItem->GetStar(false), _songItem->GetStar(true));
  // Clamped to the stars the row really has: with three star objects, a best of 5 lights three and
  // a negative one none.
  const int stars = std::clamp(best, 0, static_cast<int>(objStarActives.size()));
  for (int i = 0; i < stars; ++i) Show(objStarActives[static_cast<size_t>(i)], true);
}

void SongItemControl::SetTypeVideo() {
  Show(txtSuggestSong, true);
  if (txtSuggestSong) txtSuggestSong->text = StringUtility::SuggestSongVideo;
  Show(objVideo, true);
  if (GlobalData::instance) SetSprite(imgBgSong, GlobalData::instance->sprtBgSongVideo);
}

void SongItemControl::SetTypeCurrency() {
  Show(txtSuggestSong, true);
  if (txtSuggestSong) txtSuggestSong->text = StringUtility::SuggestCurrencyVideo;
  Show(objCurrency, true);
  if (txtValueCurrency) txtValueCurrency->text = std::to_string(_songItem->currency);
  if (GlobalData::instance) SetSprite(imgBgSong, GlobalData::instance->sprtBgSongCurrency);
}

void SongItemControl::RotationIconMap() {
  if (animRotation) animRotation->Play();
  Show(objSelected, true);
  SetSprite(imgIconPlay, sprtStop);
  // Only an official song still to be downloaded shows a percentage; the flag lets Update carry it
  // on from "0".
  if (_songItem && !_songItem->isLocalSong && !_songItem->CheckDownloadSong()) {
    Show(textProgress, true);
    if (textProgress) textProgress->text = "0";
    _isShowLoadingPrgress = true;
  }
}

void SongItemControl::StopRotationIconMap() {
  if (animRotation) animRotation->Stop();
  Show(objSelected, false);
  SetSprite(imgIconPlay, sprtPlay);
  Show(textProgress, false);
}

void SongItemControl::Update() {
  if (_songItem && _shownWithServerReached != ContentServerReached()) {
    // ResetSongItem is left out on purpose: the song is the same, so its selection, spin and
    // percentage go on undisturbed.
    HideAll();
    SetUpData();
  }
  if (!_isShowLoadingPrgress) return;
  const FileDownloadManager* downloads = FileDownloadManager::instance;
  const float progress = downloads ? downloads->progressDownload : -1;
  // Cuts the fraction off, so a progress of 0.375 reads "37".
  if (textProgress) textProgress->text = std::to_string(static_cast<int>(std::trunc(progress * 100)));
  // A negative progress, also used when there is no download manager, ends the display; 0 keeps it
  // up.
  if (progress < 0) {
    _isShowLoadingPrgress = false;
    Show(textProgress, false);
  }
}

void SongItemControl::OnBtnPlayMusicBackGround() {
  if (!_songItem || _songItem->type == StringUtility::TypeSongUpload) return;  // the upload entry selects nothing
  _songItem->SetCurrentClick();
  HomePanel* home = HomePanel::instance;
  if (home) {
    // This row may be among those in view, so all are stopped before it is marked as selected
    // below.
    for (SongItemControl* row : home->VisibleSongCells()) row->StopRotationIconMap();
    home->PlaySongBg(_songItem);
  }
  RotationIconMap();
}

void SongItemControl::OnBtnPlay() {
  SoundController::PlaySoundBtnClickRd();
  if (ConstraintsProperty::isMakeNoteAndSaving || !_songItem) return;  // a chart is being written
  OnBtnPlayMusicBackGround();
  // A local song needs its chart first, so the home panel opens the mode choice once that is
  // ready.
  if (!_songItem->isLocalSong)
    ChoseType(_songItem);
  else if (HomePanel::instance)
    HomePanel::instance->StartImporting(_songItem);
}

void SongItemControl::ChoseType(const std::shared_ptr<ItemGame>& song) {
  // Set before the panel is activated, so the panel finds the right song from its first moment.
  ConstraintsProperty::CurrentSong = song;
  if (ChoseTypePanel::instance) ChoseTypePanel::instance->gameObject().SetActive(true);
  if (TopBarController::instance) TopBarController::instance->gameObject().SetActive(false);
}

void SongItemControl::ShowUnlocked(const std::shared_ptr<ItemGame>& song, GameObject* lockGroup) {
  if (_songItem != song) return;  // the row shows another song by now
  // SetTypeOpen only turns parts on, so the lock's button and hint have to be hidden here.
  Show(lockGroup, false);
  Show(txtSuggestSong, false);
  SetTypeOpen();
}

void SongItemControl::OnBtnVideo() {
  SoundController::PlaySoundBtnClickRd();
  if (!_songItem) return;
  OnBtnPlayMusicBackGround();
  // The video may end after the row was reused or destroyed. The song is therefore held by its own
  // pointer and unlocked in any case, while the row is redrawn only if it still exists.
  const std::shared_ptr<ItemGame> song = _songItem;
  const WeakRef<SongItemControl> self(this);
  WatchRewardedVideo([song, self] {
    song->SetType(StringUtility::TypeSongOpen);
    if (self) self->ShowUnlocked(song, self->objVideo);
    ChoseType(song);
  });
}

void SongItemControl::OnBtnCurrency() {
  SoundController::PlaySoundBtnClickRd();
  if (!_songItem) return;
  OnBtnPlayMusicBackGround();
  // When the purchase fails the row stays locked, though its song remains selected.
  if (!CoinPurchase::UnlockSong(*_songItem)) return;
  ShowUnlocked(_songItem, objCurrency);
  ChoseType(_songItem);
}

void SongItemControl::OnBtnUpLoad() {
  SoundController::PlaySoundBtnClickRd();
  if (ConstraintsProperty::isMakeNoteAndSaving) return;  // one import at a time
  // Until an upload is on record the music browser opens at once; afterwards a video must be
  // watched first.
  if (!ConstraintsProperty::GetHadUpLoadSong()) {
    if (HomePanel::instance) HomePanel::instance->ShowAddLocalSong();
    return;
  }
  WatchRewardedVideo([] {
    if (HomePanel::instance) HomePanel::instance->ShowAddLocalSong();
  });
}

void SongItemControl::OnBtnRecycle() {
  SoundController::PlaySoundBtnClickRd();
  if (!_songItem) return;
  // The answer comes later, when the row may show another song, so the callback keeps the song
  // that was asked about.
  const std::shared_ptr<ItemGame> song = _songItem;
  CofirmPanel* ask = CofirmPanel::instance();
  if (!ask) return;
  ask->Show(kAskDelete + song->name, [song](bool ok) {
    if (ok && HomePanel::instance) HomePanel::instance->DeleteLocalSong(song->path);
  });
}

// A copied row starts with the template's pointers; each is exchanged for the copy's own part, or
// the copy would draw on the template. A new pointer to a part of the row must be added here too.
void SongItemControl::OnCloned(const CloneMap& map) {
  for (Image** image : {&imgBgSong, &imgBorderDisc, &imgIconMap, &imgIconPlay}) *image = map.Remap(*image);
  for (Text** text : {&txtNameSong, &txtSuggestSong, &txtUploadSong, &txtValueCurrency, &textProgress})
    *text = map.Remap(*text);
  for (GameObject** o :
       {&objStarContainer, &objRecycle, &objOpen, &objVideo, &objCurrency, &objUpload, &btnVideoUpLoad, &objSelected})
    *o = map.Remap(*o);
  for (GameObject*& star : objStarActives) star = map.Remap(star);
  animRotation = map.Remap(animRotation);
}

}  // namespace trilane
