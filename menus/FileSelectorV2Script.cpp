/*
 * Finds songs on the device and lists the ones the player has not imported yet. Start sets up the
 * controls and asks for the storage permission; once it is granted, LoadData collects the folders,
 * reads one per frame and fills two shared lists: listFiles holds every match, data the rows on
 * show. The list view pulls its rows from data through the GetNumberOfCells and GetCellView
 * callbacks, so a change to data has to be followed by ReloadList. A search rebuilds data from
 * listFiles, and closing stops the routines while the static scan state stays for the next
 * opening.
 */
#include "menus/FileSelectorV2Script.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "content/SongGameManager.h"
#include "core/ConstraintsProperty.h"
#include "core/Facilities.h"
#include "core/TextCase.h"
#include "economy/TopBarController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Waits.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "menus/ChoseTypePanel.h"
#include "menus/FileSelectorItemV2Script.h"
#include "menus/HomePanel.h"
#include "menus/SongItemControl.h"
#include "platform/DeviceBridge.h"
#include "platform/FileSystem.h"
#include "platform/OnsetAnalysis.h"
#include "platform/PermissionService.h"
#include "platform/Platform.h"

namespace trilane {

namespace {
constexpr char kStoragePermission[] = "android.permission.READ_EXTERNAL_STORAGE";
constexpr char kRetrieverClass[] = "android.media.MediaMetadataRetriever";
// The key handed to extractMetadata; the device answers it with text, which DurationSong parses as
// a count of milliseconds.
constexpr std::int64_t kMetadataDuration = 9;

// The cast to unsigned char matters: bytes above 0x7F may be negative as char, and std::toupper is
// undefined for negative values other than EOF.
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Text made only of blanks returns early, so the second search below always finds a character. For
// " mp3" first is 1 and the last hit is 3, which gives a length of 3.
std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string LastPart(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// Whether `text` is well-formed UTF-8 (no stray, overlong or surrogate sequences).
bool IsValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The high bits of the lead byte tell the length of the sequence: 0xE2 shifted right by 4 is
    // 0xE, so three bytes. A continuation byte such as 0x80 matches no pattern and gives 0, which
    // is refused.
    const int length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // A sequence cut off by the end of the text is refused here, before the inner loop would read
    // past it.
    if (length == 0 || i + length > text.size()) return false;
    // The mask keeps the payload bits of the lead byte: for length 3 it is 0x7F >> 3 = 0x0F, so
    // 0xE2 contributes 2. Each continuation byte then adds six bits.
    std::uint32_t code = length == 1 ? c : c & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next >> 6) != 0x2) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // The smallest code point each length may carry, indexed by length. The pair 0xC0 0x80 decodes
    // to 0, which is below 0x80, so it is refused as overlong.
    constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += static_cast<std::size_t>(length);
  }
  return true;
}
}  // namespace

// --- Life.

void FileSelectorV2Script::Awake() {
  instance = this;
  if (ifSearch) ifSearch->onValueChanged.AddListener(this, &FileSelectorV2Script::IfSearchOnValueChanged);
  if (btnSearch) btnSearch->onClick.AddListener(this, &FileSelectorV2Script::BtnSearchOnClick);
  gameObject().SetActive(false);
}

// The data source is set before SetUpBrowser, because with the permission already held that call
// starts the scan, and the scan reloads the list.
void FileSelectorV2Script::Start() {
  if (btnConfirmYes) btnConfirmYes->onClick.AddListener(this, &FileSelectorV2Script::btnConfirmYesOnClick);
  if (btnConfirmNo) btnConfirmNo->onClick.AddListener(this, &FileSelectorV2Script::btnConfirmNoOnClick);
  if (btnClose) btnClose->onClick.AddListener(this, &FileSelectorV2Script::btnCloseOnClick);
  if (scrollerData) scrollerData->SetDataSource(this);
  OnsetAnalyzer().Prepare();
  SetUpBrowser();
}

// Cleared only when it still points here, so a browser that has taken over the pointer in the
// meantime keeps it.
void FileSelectorV2Script::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// --- The scan.

void FileSelectorV2Script::SetUpBrowser() {
  // An extension such as ".mp3" becomes " mp3", then "mp3", then "MP3". The first label goes into
  // the text already in the scene; the later ones go into clones of it placed under
  // extenxionsContent.
  for (std::size_t i = 0; i < extensions.size(); ++i) {
    std::string label = extensions[i];
    std::replace(label.begin(), label.end(), '.', ' ');
    label = Upper(Trim(label));
    Text* element = extenxionsElement;
    if (i > 0 && extenxionsElement && extenxionsContent)
      element = world().Instantiate(extenxionsElement->gameObject(), extenxionsContent)->GetComponent<Text>();
    if (element) element->text = label;
  }
  AskConfirmPermission();
}

void FileSelectorV2Script::AskConfirmPermission() {
  PermissionService& permissions = *GetPlatform().permissions;
  // The answer may arrive after this browser is gone, so it holds a weak reference and does
  // nothing then. A refusal closes the browser, since without the permission there is nothing to
  // scan.
  const auto answered = [self = WeakRef<FileSelectorV2Script>(this)](bool granted) {
    if (!self) return;
    if (granted)
      self->_threadLoadData = self->StartCoroutine(self->LoadData());
    else
      self->Close(false);
  };
  if (permissions.HasPermission(kStoragePermission)) {
    answered(true);
    return;
  }
  permissions.RequestPermission(kStoragePermission, answered);
}

// The scan box and the search bar take turns: this hides the bar, and EndLoadData brings it back
// once there are rows to search.
void FileSelectorV2Script::ShowScanStatus(const std::string& line, bool scanning) {
  if (objScanInfo) objScanInfo->SetActive(true);
  if (txtTitleInfo) txtTitleInfo->gameObject().SetActive(scanning);
  if (scanning)
    StartTitleAnimation();
  else
    StopTitleAnimation();
  if (objSearchBar) objSearchBar->SetActive(false);
  if (txtInfoScan) txtInfoScan->text = line;
}

// Once the scan is over, the title that says it is going on goes with it.
void FileSelectorV2Script::ShowNothingToImport() { ShowScanStatus(msgNoMp3ToImport, false); }

// Takes one of two ways. If the last folder was already scanned, the rows are only filtered again
// from listFiles; otherwise the scan starts, or goes on after the last finished folder. Either way
// it ends with a filled list or with the message that nothing can be imported.
Routine FileSelectorV2Script::LoadData() {
  co_await NextFrame{};
  // The check for an empty listDirs is needed: its size minus 1 is -1, which equals the starting
  // value of indexDirChecked, so a scan that never ran would pass for a finished one.
  if (!listDirs.empty() && indexDirChecked == static_cast<int>(listDirs.size()) - 1) {
    data = UpdateData();
    if (!data->empty()) {
      EndLoadData();
      ReloadList(0);
      co_return;
    }
    ShowNothingToImport();
    co_await NextFrame{};
    ReloadList(0);
    co_return;
  }
  ShowScanStatus(msgBeginProcess, true);
  co_await NextFrame{};
  // data must hold a list before ProcessFile runs, since that appends to it without a check. The
  // pause happens only when there was no list yet, so a resumed scan skips it.
  if (!data) {
    data.emplace();
    co_await Seconds{timeAnimationMove};
  }
  ProcessDirectory();
  const int total = static_cast<int>(listDirs.size());
  // With 40 folders and indexDirChecked at 12, the loop goes on at 13.
  for (int i = indexDirChecked + 1; i < total; ++i) {
    ProcessFile(listDirs[static_cast<std::size_t>(i)], i, total);
    // Recorded before the wait, because closing the browser can stop the routine there. Recording
    // it later would read the same folder again and list its files twice.
    indexDirChecked = i;
    co_await NextFrame{};  // one folder a frame, so the list stays usable while it fills
  }
  if (data->empty()) {
    ShowNothingToImport();
    co_await NextFrame{};
    ReloadList(0);
  } else {
    EndLoadData();
    // Reloads at the present scroll position, so the list does not jump to the top under the
    // player when the scan ends.
    ReloadList(scrollerData ? scrollerData->NormalizedScrollPosition() : 0);
  }
  Log::Info("[LoadData] Total " + std::to_string(listFiles.size()) + " files!");
}

// Roots that are empty or cannot be read are left out, so one missing card does not
// empty the browser.
void FileSelectorV2Script::ProcessDirectory() {
  // A list from an earlier opening is kept as it is, because indexDirChecked is a position in it.
  // If no root could be read the list stays empty, and the next opening tries again.
  if (!listDirs.empty()) return;
  const std::string roots = ConstraintsProperty::GetAndroidExternalStoragePath();
  std::size_t from = 0;
  for (;;) {
    // The roots come as one text separated by bars: "/a||/b" gives "/a", an empty root that is
    // skipped, and "/b". A text without a bar is a single root.
    const std::size_t bar = roots.find('|', from);
    const std::string root = roots.substr(from, bar == std::string::npos ? std::string::npos : bar - from);
    if (root.empty())
      Log::Warning("[ProcessDirectory] An empty storage root is left out");
    else if (!ConstraintsProperty::CanReadDirectory(root))
      Log::Warning("[ProcessDirectory] The storage root " + root + " cannot be read; it is left out");
    else {
      Log::Info("Main Folder " + root);
      // The root goes in ahead of its subfolders, so songs lying directly in it are found too.
      listDirs.push_back(root);
      std::vector<std::string> below = GetAllDirectory(root, true);
      listDirs.insert(listDirs.end(), below.begin(), below.end());
    }
    if (bar == std::string::npos) break;
    from = bar + 1;
  }
}

// Walks depth first, each folder followed by everything below it. The call for a root has depth 1
// and lists its direct children, so folders 24 levels down are still listed while their subfolders
// are not. A folder that cannot be listed yields an empty result and does not end the scan.
std::vector<std::string> FileSelectorV2Script::GetAllDirectory(const std::string& directory, bool isMainFolder, int depth) {
  std::vector<std::string> found;
  if (depth > kMaxFolderDepth) {
    Log::Warning("[GetAllDirectory] " + directory + " is nested too deep; its subfolders are left out");
    return found;
  }
  Result<std::vector<std::string>> subfolders = GetPlatform().files->ListDirectories(directory);
  if (!subfolders) {
    Log::Warning("[GetAllDirectory] " + subfolders.error());
    return found;
  }
  for (const std::string& folder : subfolders.value()) {
    const std::string name = LastPart(folder);
    // These names are skipped only directly below a root; a folder deeper down that is called
    // Android or starts with a dot is still walked.
    if (isMainFolder && (Upper(name) == Upper(IgnoreFolder) || name.starts_with("."))) continue;
    // Links are not followed: one that points to a parent folder would lead the walk round in
    // circles, and one to a sibling would list its songs twice.
    if (GetPlatform().files->IsSymbolicLink(folder) || !IsUsablePath(folder)) continue;
    if (!ConstraintsProperty::CanReadDirectory(folder)) {
      Log::Warning("[GetAllDirectory] " + folder + " cannot be read; it is skipped");
      continue;
    }
    found.push_back(folder);
    std::vector<std::string> below = GetAllDirectory(folder, false, depth + 1);
    found.insert(found.end(), below.begin(), below.end());
  }
  return found;
}

// Matches go into listFiles whether imported or not, so that later filtering can start from the
// full set; data gets only those still open for import. It needs data to hold a list, which
// LoadData sees to.
void FileSelectorV2Script::ProcessFile(const std::string& currentDir, int index, int totalFolders) {
  const std::string status = "(" + std::to_string(index) + "/" + std::to_string(totalFolders) + ")" + currentDir;
  if (txtInfoScan) txtInfoScan->text = status;
  Log::Info("[ProcessFile] " + status);
  const std::vector<FileInfo> matches = GetMp3Files(currentDir);
  if (matches.empty()) return;
  listFiles.insert(listFiles.end(), matches.begin(), matches.end());
  for (const FileInfo& file : matches)
    if (!IsImported(file.fullName)) data->push_back(file);
  // No reload while the player is scrolling, as it would disturb the movement; the new rows then
  // appear with a later reload.
  if (scrollerData && !scrollerData->IsScrolling()) {
    // Scales the position to the longer list so the view stays near the same rows. With 20 files
    // before, 5 new ones and a position of 0.5, it becomes 0.5 * 20 / 25 = 0.4. The count is at
    // least 1, because an empty match list has already returned.
    const auto m = static_cast<float>(listFiles.size());
    ReloadList(scrollerData->NormalizedScrollPosition() * (m - static_cast<float>(matches.size())) / m);
  }
}

// The checks run from cheap to costly: extension, then path, then the duration, which takes
// several calls into the device for each file.
std::vector<FileSelectorV2Script::FileInfo> FileSelectorV2Script::GetMp3Files(const std::string& dir) {
  std::vector<FileInfo> kept;
  const FileSystem& files = *GetPlatform().files;
  if (!files.DirectoryExists(dir)) return kept;
  Result<std::vector<std::string>> listed = files.ListFiles(dir);
  if (!listed) {
    Log::Warning("[GetMp3Files] " + listed.error());
    return kept;
  }
  for (const std::string& path : listed.value()) {
    const std::filesystem::path file(path);
    const std::string extension = file.extension().string();
    // The entries of extensions need their leading dot, because extension() returns it: "song.mp3"
    // gives ".mp3".
    if (std::find(extensions.begin(), extensions.end(), extension) == extensions.end()) continue;
    if (!IsUsablePath(path)) continue;
    const std::optional<std::int64_t> milliseconds = DurationSong(path);
    if (!milliseconds) continue;
    // The division drops the fraction and the comparison is strict: with a minimum of 180, a file
    // of 180999 ms counts as 180 and is left out, while 181000 ms is kept.
    if (*milliseconds / 1000 > timeMinGetLocalSongSecond) kept.push_back({path, file.filename().string(), extension});
  }
  return kept;
}

// Creates a media reader for this one file and releases it whether or not the reading worked. An
// empty result means the duration is unknown, and the caller then leaves the file out.
std::optional<std::int64_t> FileSelectorV2Script::DurationSong(const std::string& sourcePath) {
  DeviceBridge* bridge = GetPlatform().bridge;
  Result<DeviceBridge::ObjectRef> retriever = bridge->NewObject(kRetrieverClass, {});
  if (!retriever) return std::nullopt;
  Result<DeviceBridge::Value> answer = bridge->Call(retriever.value(), "setDataSource", {sourcePath});
  // Asked only when the source was accepted; otherwise answer keeps the first error for the
  // warning below.
  if (answer) answer = bridge->Call(retriever.value(), "extractMetadata", {kMetadataDuration});
  (void)bridge->Call(retriever.value(), "release", {});
  // Null when a call failed or the answer is not text. It points into answer, so answer must not
  // be assigned again while text is in use.
  const std::string* text = answer ? std::get_if<std::string>(&answer.value()) : nullptr;
  std::int64_t milliseconds = 0;
  try {
    if (text) milliseconds = std::stoll(*text);
  } catch (const std::exception&) {
    // std::stoll throws on text without a number and on one out of range. Both end up as null
    // here, so one warning below covers each kind of failure.
    text = nullptr;
  }
  if (!text) {
    Log::Warning("[DurationSong] The duration of " + sourcePath + " cannot be read (" +
                 (answer ? std::string("no number") : answer.error()) + "); it is not listed");
    return std::nullopt;
  }
  return milliseconds;
}

// A name that is not UTF-8 could not be written into the song list, nor shown.
bool FileSelectorV2Script::IsUsablePath(const std::string& path) {
  if (IsValidUtf8(path)) return true;
  std::string shown;  // the bytes that are not plain ASCII written as \xNN, so the log stays readable
  for (const char c : path) {
    // The byte is made unsigned so that its upper half can index kHex: 0xE9 is written as \xE9,
    // from 0xE and 0x9.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      shown += c;
      continue;
    }
    constexpr char kHex[] = "0123456789ABCDEF";
    shown += std::string("\\x") + kHex[byte >> 4] + kHex[byte & 0xF];
  }
  Log::Warning("[FileSelector] A path that is not valid UTF-8 is skipped: " + shown);
  return false;
}

// Without a song manager nothing counts as imported, so the files are then all offered.
bool FileSelectorV2Script::IsImported(const std::string& fullName) {
  return SongGameManager::instance && SongGameManager::instance->songsLocalSong.Contains(fullName);
}

// Filters again on each reopening after a finished scan, so a song deleted from the local list
// since then is offered once more without reading the storage.
std::vector<FileSelectorV2Script::FileInfo> FileSelectorV2Script::UpdateData() {
  std::vector<FileInfo> rows;
  for (const FileInfo& file : listFiles)
    if (!IsImported(file.fullName)) rows.push_back(file);
  return rows;
}

void FileSelectorV2Script::EndLoadData() {
  if (objScanInfo) objScanInfo->SetActive(false);
  StopTitleAnimation();
  if (objSearchBar) objSearchBar->SetActive(true);
  if (ifSearch) ifSearch->SetText("");
}

// The running animation is stopped first, or two routines would write the dots and the cycle would
// run too fast.
void FileSelectorV2Script::StartTitleAnimation() {
  StopCoroutine(_threadAminTitle);
  _threadAminTitle = StartCoroutine(AminTitle(txtTitleInfo));
}

void FileSelectorV2Script::StopTitleAnimation() { StopCoroutine(_threadAminTitle); }

// The dots cycle one, two, three, every 0.5 s; a restart goes on from where it stopped.
Routine FileSelectorV2Script::AminTitle(Text* text) {
  if (!text) co_return;
  // The base text is taken only once and without its dots, since on a restart the label may
  // already carry some and they would pile up.
  if (_aminBase.empty()) {
    _aminBase = text->text;
    std::erase(_aminBase, '.');
  }
  for (;;) {
    _aminDots = _aminDots % 3 + 1;
    text->text = _aminBase + std::string(static_cast<std::size_t>(_aminDots), '.');
    co_await Seconds{0.5f};
  }
}

// --- The search.

void FileSelectorV2Script::IfSearchOnValueChanged(const std::string& search) { ShowSearch(search); }

void FileSelectorV2Script::BtnSearchOnClick() { ShowSearch(ifSearch ? Trim(ifSearch->text()) : ""); }

void FileSelectorV2Script::ShowSearch(const std::string& search) {
  // Written without notifying, because onValueChanged leads back into this method.
  if (ifSearch && Trim(ifSearch->text()) != search) ifSearch->SetTextWithoutNotify(search);
  std::vector<FileInfo> rows;
  // Searches listFiles and not the present rows, so shortening the search brings back rows that a
  // longer one had removed.
  for (const FileInfo& file : listFiles)
    if (!IsImported(file.fullName) && TextCase::Contains(file.name, search)) rows.push_back(file);
  data = std::move(rows);
  ReloadList(0);
}

// --- The list.

void FileSelectorV2Script::ReloadList(float normalizedPosition) {
  if (scrollerData) scrollerData->ReloadData(normalizedPosition);
}

int FileSelectorV2Script::GetNumberOfCells(ListView& /*listView*/) { return data ? static_cast<int>(data->size()) : 0; }

float FileSelectorV2Script::GetCellSize(ListView& /*listView*/, int /*dataIndex*/) { return heightCell; }

// Reads data without a check, relying on the list view to ask only for indices below the count
// from GetNumberOfCells.
ListViewCell* FileSelectorV2Script::GetCellView(ListView& listView, int dataIndex) {
  auto* row = listView.GetCellView(*prefFileItem);
  row->gameObject().name = "Cell " + std::to_string(dataIndex);
  row->SetFile((*data)[static_cast<std::size_t>(dataIndex)], [this](FileSelectorItemV2Script& item) { OnClick(item); });
  return row;
}

// --- Closing.

void FileSelectorV2Script::btnCloseOnClick() {
  if (_isImporting) return;  // the chart is being written: the browser stays until it is done
  Close(false);
}

void FileSelectorV2Script::Close(bool isGotNewSong) {
  // Runs on the home panel: hiding the browser would end the routine before it is done.
  if (HomePanel::instance)
    HomePanel::instance->StartCoroutine(_Close(isGotNewSong));
  else
    StartCoroutine(_Close(isGotNewSong));
}

Routine FileSelectorV2Script::_Close(bool isGotNewSong) {
  if (isGotNewSong) {
    SelectInHomeList(song ? song->path : "");
    if (ChoseTypePanel::instance) ChoseTypePanel::instance->gameObject().SetActive(true);
    if (TopBarController::instance) TopBarController::instance->gameObject().SetActive(false);
  }
  // Ends a scan still in progress along with the title animation. Folders already read stay
  // recorded in the static state, so the next opening goes on from there.
  StopAllCoroutines();
  gameObject().SetActive(false);
  co_await NextFrame{};
}

// The new song is the selected one whatever the list's scroll: found by its path, shown
// at the top of the list, its preview started and its disc spinning.
void FileSelectorV2Script::SelectInHomeList(const std::string& path) {
  HomePanel* home = HomePanel::instance;
  if (!home || !SongGameManager::instance) return;
  const std::shared_ptr<ItemGame> chosen = SongGameManager::instance->songs.Find(path);
  if (!chosen) return;
  if (home->scrollerData) home->scrollerData->ReloadData(0);
  // Selected before the preview starts, because a preview that has to be downloaded plays only if
  // its song is still the selected one.
  chosen->SetCurrentClick();
  // The rows are asked for after the reload, which may have given them other songs. All visible
  // discs stop first, then only the row with the chosen path turns.
  for (SongItemControl* row : home->VisibleSongCells()) row->StopRotationIconMap();
  home->PlaySongBg(chosen);
  for (SongItemControl* row : home->VisibleSongCells())
    if (row->songItem() && row->songItem()->path == path) row->RotationIconMap();
}

}  // namespace trilane
