// The import of the file the player picked in the music browser.
#include <algorithm>

#include "content/GlobalData.h"
#include "content/ItemGameContainer.h"
#include "content/NoteLocalController.h"
#include "content/SongGameManager.h"
#include "core/ConstraintsProperty.h"
#include "core/StringUtility.h"
#include "engine/GameObject.h"
#include "engine/Waits.h"
#include "engine/World.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "menus/FileSelectorItemV2Script.h"
#include "menus/FileSelectorV2Script.h"
#include "menus/HomePanel.h"
#include "menus/NotifyPanel.h"
#include "menus/ProcessBarScript.h"
#include "menus/UnplayableSongs.h"

namespace trilane {

namespace {
// The name is wrapped in a rich-text colour tag so that it stands out in the question.
std::string Question(const std::string& name) {
  return "Do you want to import: \n<color='#e8f618'>" + name + "</color> ?";
}

void Notify(const std::string& text) {
  if (NotifyPanel::instance) NotifyPanel::instance->ShowNotify(text);
}
}  // namespace

void FileSelectorV2Script::OnClick(FileSelectorItemV2Script& item) {
  if (_isImporting) return;  // one import at a time
  const std::string title = item.title ? item.title->text : "";
  // Only the full path is filled in, since MakeLocalSong reads nothing else of the file; the title
  // is the one the row shows.
  ImportConfirm(MakeLocalSong({item.path, "", ""}, title));
}

std::shared_ptr<ItemGame> FileSelectorV2Script::MakeLocalSong(const FileInfo& file, const std::string& title) const {
  const std::size_t themes = GlobalData::instance ? GlobalData::instance->colorFogs.size() : 0;
  // A random theme counted from 1; without any colour fogs it is 1, so no random number is drawn
  // from an empty range.
  const int theme = themes > 0 ? world().random().Range(1, static_cast<int>(themes) + 1) : 1;
  return std::make_shared<ItemGame>(file.fullName, title, 0, StringUtility::TypeSongOpen, theme, true);
}

// One box serves both the question and the success message; withButtons decides whether the player
// can answer it.
void FileSelectorV2Script::ShowQuestion(const std::string& text, bool withButtons) {
  if (!confirmObj) return;
  confirmObj->SetActive(true);
  if (GameObject* label = confirmObj->Find("Text"))
    if (auto* caption = label->GetComponent<Text>()) caption->text = text;
  if (GameObject* buttons = confirmObj->Find("Buttons")) buttons->SetActive(withButtons);
}

// The song is kept until the answer comes, as btnConfirmYesOnClick imports whatever is stored
// here. It must not be null, because its name is read at once.
void FileSelectorV2Script::ImportConfirm(std::shared_ptr<ItemGame> newSong) {
  song = std::move(newSong);
  ShowQuestion(Question(song->name), true);
}

void FileSelectorV2Script::btnConfirmNoOnClick() {
  if (_isImporting) return;
  if (confirmObj) confirmObj->SetActive(false);
}

void FileSelectorV2Script::btnConfirmYesOnClick() {
  if (_isImporting || !song) return;
  if (confirmObj) confirmObj->SetActive(false);
  if (processBarScript) processBarScript->Show(0);
  // Raised before the routine starts, so that a second tap on a row, on Yes or on the close button
  // is ignored until AddLocalSong lowers it.
  _isImporting = true;
  _threadImporting = StartCoroutine(Importing(song));
}

void FileSelectorV2Script::ShowProcessNotes(float percent) {
  if (processBarScript) processBarScript->SetProcess(percent);
}

// A chart too short to make a level (the file would not decode, or had no beat to find)
// still leaves the song in the list, as the player chose it, but says so instead of
// claiming success, opens no level for it and leaves the free import unused.
Routine FileSelectorV2Script::Importing(std::shared_ptr<ItemGame> importedSong) {
  // The chart is made in the background while the loop below looks at isMakeNoteAndSaving once a
  // frame, so the flag has to be up by the time this call returns.
  NoteLocalController::StartMakeNoteAndSave(importedSong, [this](float p) { ShowProcessNotes(p); });
  while (ConstraintsProperty::isMakeNoteAndSaving) co_await NextFrame{};
  // Records the outcome from the chart just made. It has to come before the Contains checks here
  // and in AddLocalSong, which decide between success and failure.
  UnplayableSongs::Remember(*importedSong, ConstraintsProperty::CurrentNote.get());
  if (processBarScript) processBarScript->Hide();
  RemoveSongOnFileSelector(*importedSong);
  co_await NextFrame{};
  if (!UnplayableSongs::Contains(*importedSong)) {
    ShowQuestion(kSuccess, false);
    co_await Seconds{0.5f};
    if (confirmObj) confirmObj->SetActive(false);
  } else {
    Notify(NoteLocalController::instance()->isTooLong ? kImportTooLong : kImportFailed);
  }
  StartCoroutine(AddLocalSong(importedSong));
}

Routine FileSelectorV2Script::AddLocalSong(std::shared_ptr<ItemGame> importedSong) {
  bool saved = true;
  const bool playable = !UnplayableSongs::Contains(*importedSong);
  // A song already in the list is not added or saved again; saved stays true then, so the browser
  // still closes as after a successful import.
  if (SongGameManager::instance && !SongGameManager::instance->songsLocalSong.Contains(importedSong->path)) {
    SongGameManager::instance->songsLocalSong.Add(importedSong);
    saved = SaveLocalSongs();
    if (!saved) SongGameManager::instance->songsLocalSong.Remove(importedSong->path);  // the list says what is stored
    if (saved && playable) ConstraintsProperty::SetUpLoadSong();  // only a song to play uses up the free import
  }
  // The home list is refreshed before Close, because selecting the new song there looks it up by
  // path.
  if (HomePanel::instance) HomePanel::instance->ReloadScrollData();
  // Lowered before Close, which stops the routines of this component, this one among them; a flag
  // left up would block later imports and the close button.
  _isImporting = false;
  Close(saved && playable);
  co_await NextFrame{};
}

// Needs a song manager; AddLocalSong checks for it before calling.
bool FileSelectorV2Script::SaveLocalSongs() {
  const Status written = ItemGameContainer::WriteLocalList(SongGameManager::instance->songsLocalSong);
  if (!written) Notify(kListNotWritten + written.error());
  return written.ok();
}

// Takes the row out of data only. The file stays in listFiles, so it can be offered again if the
// song is later deleted from the local list.
void FileSelectorV2Script::RemoveSongOnFileSelector(const ItemGame& songClear) {
  if (!data) return;
  const auto row = std::find_if(data->begin(), data->end(), [&](const FileInfo& f) { return f.fullName == songClear.path; });
  if (row != data->end()) data->erase(row);
  ReloadList(scrollerData ? scrollerData->NormalizedScrollPosition() : 0);
}

}  // namespace trilane
