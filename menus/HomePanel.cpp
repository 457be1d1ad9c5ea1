/*
 * Runs the home screen: the song list, the music preview of the selected song, the hero's weapon
 * effect, the import and deletion of local songs, and the way to the shops and settings. The list
 * view pulls its rows from the dictionary of SongGameManager, so a changed song list reaches the
 * screen through ReloadScrollData. Reloading, previewing, importing and rewriting the local list
 * keep a routine handle each, stopped before a new start so that the latest request wins. A
 * preview plays from the stored file or is downloaded first, and then starts only if its song is
 * still selected.
 */
#include "menus/HomePanel.h"

#include "content/FileDownloadManager.h"
#include "content/GlobalData.h"
#include "content/SongFileCheck.h"
#include "content/ItemGameContainer.h"
#include "content/NoteLocalController.h"
#include "content/SongGameManager.h"
#include "core/ConstraintsProperty.h"
#include "core/Facilities.h"
#include "core/ItemGame.h"
#include "core/StringUtility.h"
#include "economy/TopBarController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Visual.h"
#include "engine/Waits.h"
#include "engine/WeakRef.h"
#include "engine/World.h"
#include "engine/ui/ListView.h"
#include "gameplay/MusicGameController.h"
#include "menus/ChoseTypePanel.h"
#include "menus/FileSelectorV2Script.h"
#include "menus/NotifyPanel.h"
#include "menus/SongItemControl.h"
#include "menus/SongMenuElement.h"
#include "menus/UnplayableSongs.h"
#include "platform/FileSystem.h"
#include "platform/PreferenceStore.h"
#include "services/SoundController.h"

namespace trilane {

namespace {
constexpr float kPreviewFadeSeconds = 0.3f;

// Null without a song manager. GetNumberOfCells reports 0 rows in that case, which is why
// GetCellView can use the result directly.
[[nodiscard]] const SongDictionary* Songs() {
  return SongGameManager::instance ? &SongGameManager::instance->songs : nullptr;
}

void Show(GameObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

void ShowTopBar(bool shown) {
  if (TopBarController::instance) TopBarController::instance->gameObject().SetActive(shown);
}
}  // namespace

void HomePanel::Start() {
  _threadLoadScrollView = StartCoroutine(_reloadScrollView());
  SetChoseEffHome(GlobalData::ActiveEffectId());
  CheckCurrentSongBg();
}

// --- The list.

void HomePanel::ReloadScrollData() {
  // The song list is brought up to date before the rows are built from it; the other way round, a
  // song just added or deleted would show only at the next reload.
  if (SongGameManager::instance) SongGameManager::instance->GetSongList({});
  StopCoroutine(_threadLoadScrollView);
  _threadLoadScrollView = StartCoroutine(_reloadScrollView());
}

Routine HomePanel::_reloadScrollView() {
  if (scrollerData) {
    scrollerData->SetDataSource(this);
    // Passing the present position back keeps the player's place in the list.
    scrollerData->ReloadData(scrollerData->NormalizedScrollPosition());
  }
  co_await NextFrame{};
}

int HomePanel::GetNumberOfCells(ListView& /*listView*/) {
  const SongDictionary* songs = Songs();
  return songs ? static_cast<int>(songs->size()) : 0;
}

float HomePanel::GetCellSize(ListView& /*listView*/, int /*dataIndex*/) { return heightCell; }

ListViewCell* HomePanel::GetCellView(ListView& listView, int dataIndex) {
  auto* row = listView.GetCellView(*prefFileItem);
  row->gameObject().name = "Cell " + std::to_string(dataIndex);
  row->SetFile((*Songs())[static_cast<size_t>(dataIndex)]);
  return row;
}

// Returns only the rows now on screen. Cells of another kind, or without a song control, are
// skipped, so callers need no null check; the pointers are meant for use at once, since rows are
// handed out again as the list scrolls.
std::vector<SongItemControl*> HomePanel::VisibleSongCells() const {
  std::vector<SongItemControl*> cells;
  if (!scrollerData) return cells;
  for (ListViewCell* view : scrollerData->ActiveCellViews())
    if (const auto* row = dynamic_cast<SongMenuElement*>(view); row && row->songItemControl)
      cells.push_back(row->songItemControl);
  return cells;
}

// --- The preview.

void HomePanel::CheckCurrentSongBg() {
  const SongDictionary* songs = Songs();
  if (!songs) return;
  std::optional<std::string> current = ItemGame::GetCurrentClick();
  // With no song chosen yet, the second entry (index 1) becomes the selection, which is why at
  // least two are needed. With one song or none there is no default and the method ends below.
  if ((!current || current->empty()) && songs->size() >= 2) {
    (*songs)[1]->SetCurrentClick();
    current = (*songs)[1]->path;
  }
  if (!current || current->empty()) return;  // nothing to choose from: no preview
  // The stored path may belong to a song that is no longer there, for instance a deleted local
  // one; the lookup then finds nothing and no preview starts.
  const SongDictionary::Song song = SongGameManager::instance->GetSongFollowPath(*current);
  if (!song) return;
  Log::Error("HERE " + song->path);
  PlaySongBg(song);
}

// The earlier check is stopped first, so tapping quickly through several songs leaves only the
// last one to start here.
void HomePanel::PlaySongBg(std::shared_ptr<ItemGame> song) {
  StopCoroutine(_threadWaitCheckLoadSong);
  _threadWaitCheckLoadSong = StartCoroutine(waitCheckSong(std::move(song)));
}

Routine HomePanel::waitCheckSong(std::shared_ptr<ItemGame> song) {
  MusicGameController::instance()->StopMusicDelay(kPreviewFadeSeconds);
  bool damaged = false;
  // A local song is played from its own path without a check. For other songs the stored file is
  // tested, and damaged tells a broken file from one that is merely absent: only the broken one
  // brings a message before the download.
  if (song->isLocalSong || SongFileCheck::StoredSongPlays(*song, &damaged)) {
    MusicGameController::instance()->LoadMusic(song->pathMp3, false,
                                               [] { MusicGameController::instance()->PlayMusic(); });
  } else if (FileDownloadManager::instance) {
    if (damaged) TellSongDamaged();
    // The download goes on when this routine is stopped, and ends when the home screen
    // is left.
    const WeakRef<HomePanel> self(this);
    // The callback can run long after this routine has ended, so it shares ownership of the song
    // and holds the panel only weakly.
    FileDownloadManager::instance->DownloadSongData(
        song->pathDefine, false,
        [self, song](bool err) {
          if (!self) return;
          if (err)
            self->ShowPreviewFailed(*song);
          else
            self->PlayPreviewIfStillSelected(song);
        },
        {}, this);
  }
  co_await NextFrame{};
}

void HomePanel::TellSongDamaged() {
  Log::Error(kNotifySongDamaged);
  if (NotifyPanel::instance) NotifyPanel::instance->ShowNotify(kNotifySongDamaged);
}

// Nothing will play: the song's disc stops turning and shows the play sign again, so a
// tap on it tries once more.
void HomePanel::ShowPreviewFailed(const ItemGame& song) {
  // Compares paths because the row that was tapped may show another song by now, or have scrolled
  // out of view; in that case nothing needs stopping.
  for (SongItemControl* row : VisibleSongCells())
    if (row->songItem() && row->songItem()->path == song.path) row->StopRotationIconMap();
}

void HomePanel::PlayPreviewIfStillSelected(const std::shared_ptr<ItemGame>& song) {
  // The player may have picked another song during the download; starting this one would then play
  // over that choice. With no selection at all the comparison also fails, and nothing plays.
  if (ItemGame::GetCurrentClick() != song->path) return;
  MusicGameController::instance()->LoadMusic(song->pathMp3, false,
                                             [] { MusicGameController::instance()->PlayMusic(); });
}

// --- The hero.

void HomePanel::SetChoseEffHome(int id) {
  // The old effect is hidden first, because the pointers to it are overwritten below.
  ResetEff();
  auto index = static_cast<size_t>(id);
  // An id has to fit both arrays: with five swords and three bows, id 3 falls back to 0 so that
  // the two weapons still match. A negative id turns huge in the cast, but it is caught by the
  // first test.
  if (id < 0 || index >= effectSword.size() || index >= effectBow.size()) {
    Log::Warning("No weapon effect " + std::to_string(id) + " on the home hero; it wears effect 0");
    index = 0;
  }
  // Checked once more since even index 0 is missing from an empty array; the pointer then keeps
  // its earlier value.
  if (index < effectSword.size()) _currentEffSword = effectSword[index];
  if (index < effectBow.size()) _currentEffBow = effectBow[index];
  Show(_currentEffSword, true);
  Show(_currentEffBow, true);
  if (meshSword && GlobalData::instance && index < GlobalData::instance->materialsEff.size())
    meshSword->material = GlobalData::instance->materialsEff[index];
}

void HomePanel::ResetEff() {
  Show(_currentEffBow, false);
  Show(_currentEffSword, false);
}

// --- Local songs.

void HomePanel::ShowAddLocalSong() {
  if (!loadLocalSong) {
    Log::Warning("The music browser is not in this home scene");
    return;
  }
  loadLocalSong->SetActive(true);
}

void HomePanel::StartImporting(std::shared_ptr<ItemGame> song) {
  StopCoroutine(_threadImporting);
  _threadImporting = StartCoroutine(waitImporting(std::move(song)));
}

// Makes the chart for a song and, if it can be played, opens the mode choice for it. The chart
// work is followed by looking at its flag once a frame, and the result is recorded before it is
// tested.
Routine HomePanel::waitImporting(std::shared_ptr<ItemGame> song) {
  NoteLocalController::StartMakeNoteAndSave(song, {});
  while (ConstraintsProperty::isMakeNoteAndSaving) co_await NextFrame{};
  UnplayableSongs::Remember(*song, ConstraintsProperty::CurrentNote.get());
  if (UnplayableSongs::Contains(*song)) {
    if (NotifyPanel::instance) NotifyPanel::instance->ShowNotify(FileSelectorV2Script::kImportFailed);
    ReloadScrollData();  // its row says why from now on
    co_return;
  }
  if (ChoseTypePanel::instance) ChoseTypePanel::instance->gameObject().SetActive(true);
  ShowTopBar(false);
}

// The song leaves the list in memory at once; the routine then writes that list to the file and
// refreshes the rows.
void HomePanel::DeleteLocalSong(const std::string& path) {
  if (!SongGameManager::instance) return;
  SongGameManager::instance->songsLocalSong.Remove(path);
  StopCoroutine(_threadRewriteLocalSong);
  _threadRewriteLocalSong = StartCoroutine(waitRewriteLocalSong());
}

// The list file is replaced whole (a temporary file renamed over it), and made
// if it is missing.
Routine HomePanel::waitRewriteLocalSong() {
  const Result<std::string> json = ItemGameContainer::JsonEncode(SongGameManager::instance->songsLocalSong);
  // The steps form a chain: a failed encoding or folder creation skips the write, and its error is
  // the one logged. json.value() is therefore read only after the encoding worked.
  Status written = json ? Files().CreateDirectory(ConstraintsProperty::PathData()) : Status::Failure(json.error());
  if (written) written = Files().WriteFile(ConstraintsProperty::PathLocalSong(), json.value());
  if (!written) Log::Error("Cannot write the local song list: " + written.error());
  // Runs after a failed write too, so the rows are rebuilt either way.
  ReloadScrollData();
  co_await NextFrame{};
}

// --- Buttons.

void HomePanel::OnClickShowSetting() {
  SoundController::PlaySoundBtnClickRd();
  // Checked before anything is hidden: without the panel the home screen stays up, so the player
  // is not left with an empty screen.
  if (!settingPanel) {
    Log::Warning("The settings panel is not in this home scene");
    return;
  }
  settingPanel->SetActive(true);
  ShowTopBar(false);
  gameObject().SetActive(false);
}

void HomePanel::OnClickShowShopCurrency() {
  SoundController::PlaySoundBtnClickRd();
  OpenShop(shopCurrencyPanel);
}

void HomePanel::OnClickShowShopEffect() {
  SoundController::PlaySoundBtnClickRd();
  OpenShop(shopEffectPanel);
}

// Both shops open this way. Unlike the settings, a shop keeps the top bar, which is told through
// OnSubCurrency, and only the home screen is hidden.
void HomePanel::OpenShop(GameObject* shop) {
  if (!shop) {
    Log::Warning("That shop is not in this home scene");
    return;
  }
  shop->SetActive(true);
  if (TopBarController::instance) TopBarController::instance->OnSubCurrency();
  gameObject().SetActive(false);
}

}  // namespace trilane
