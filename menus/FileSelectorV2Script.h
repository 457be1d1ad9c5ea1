#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Routine.h"
#include "engine/ui/IListViewDataSource.h"

namespace trilane {

class Button;
class FileSelectorItemV2Script;
class GameObject;
class InputField;
class ItemGame;
class ListView;
class ProcessBarScript;
class Text;

// The device music browser: asks for the storage permission, walks the storage roots one
// folder a frame for MP3s longer than three minutes, lists those not imported yet with a
// search over their names, and imports the one the player picks (asks, writes its chart,
// adds it to the local song list, then opens the mode choice for it). The scan lives for
// the whole run of the game: a later opening reuses it, or goes on where it stopped.
class FileSelectorV2Script : public Component, public IListViewDataSource {
 public:
  // One file of the scan: its full path, its name with extension, its extension with the dot.
  struct FileInfo {
    std::string fullName;
    std::string name;
    std::string extension;
  };

  // --- The scan, one for the whole run.
  inline static std::vector<std::string> listDirs;
  inline static std::vector<FileInfo> listFiles;
  inline static std::optional<std::vector<FileInfo>> data;  // the rows; none before the first scan
  inline static int indexDirChecked = -1;                   // the last folder scanned; -1: none yet
  inline static FileSelectorV2Script* instance = nullptr;
  static constexpr char IgnoreFolder[] = "Android";
  // Folders deeper than this below a root are left out: no music library nests that far,
  // and a mount loop that is not a symbolic link must still end.
  static constexpr int kMaxFolderDepth = 24;

  // --- Scene-set.
  std::vector<std::string> extensions;
  int timeMinGetLocalSongSecond = 180;
  float timeAnimationMove = 0.5f;
  float heightCell = 100;
  ListView* scrollerData = nullptr;
  FileSelectorItemV2Script* prefFileItem = nullptr;
  GameObject* extenxionsContent = nullptr;
  Text* extenxionsElement = nullptr;
  GameObject* objScanInfo = nullptr;
  Text* txtTitleInfo = nullptr;
  Text* txtInfoScan = nullptr;
  GameObject* objSearchBar = nullptr;
  InputField* ifSearch = nullptr;
  Button* btnSearch = nullptr;
  Button* btnClose = nullptr;
  GameObject* confirmObj = nullptr;  // the import question: children "Text" and "Buttons"
  Button* btnConfirmYes = nullptr;
  Button* btnConfirmNo = nullptr;
  ProcessBarScript* processBarScript = nullptr;
  std::shared_ptr<ItemGame> song;  // the song of the open import question
  std::string msgBeginProcess = "Processing folders ... Please wait ...";
  std::string msgNoMp3ToImport = "No Mp3 file can import!";

  // --- The scan.
  void SetUpBrowser();
  void AskConfirmPermission();
  Routine LoadData();
  void ProcessDirectory();
  [[nodiscard]] std::vector<std::string> GetAllDirectory(const std::string& directory, bool isMainFolder, int depth = 1);
  void ProcessFile(const std::string& currentDir, int index, int totalFolders);
  [[nodiscard]] std::vector<FileInfo> GetMp3Files(const std::string& dir);
  // The file's playing time in milliseconds, read through the device's media reader.
  [[nodiscard]] static std::optional<std::int64_t> DurationSong(const std::string& sourcePath);
  [[nodiscard]] static std::vector<FileInfo> UpdateData();
  void EndLoadData();
  Routine AminTitle(Text* text);

  // --- The search.
  void IfSearchOnValueChanged(const std::string& search);
  void BtnSearchOnClick();
  void ShowSearch(const std::string& search);

  // --- The list.
  [[nodiscard]] int GetNumberOfCells(ListView& listView) override;
  [[nodiscard]] float GetCellSize(ListView& listView, int dataIndex) override;
  ListViewCell* GetCellView(ListView& listView, int dataIndex) override;

  // --- The import.
  void OnClick(FileSelectorItemV2Script& item);
  void ImportConfirm(std::shared_ptr<ItemGame> newSong);
  void btnConfirmYesOnClick();
  void btnConfirmNoOnClick();
  Routine Importing(std::shared_ptr<ItemGame> importedSong);
  Routine AddLocalSong(std::shared_ptr<ItemGame> importedSong);
  void ShowProcessNotes(float percent);
  void RemoveSongOnFileSelector(const ItemGame& songClear);
  [[nodiscard]] bool isImporting() const { return _isImporting; }

  // --- Closing.
  void btnCloseOnClick();
  void Close(bool isGotNewSong);
  Routine _Close(bool isGotNewSong);

  // Texts of the import.
  static constexpr char kSuccess[] = "SUCCESSFULLY";
  static constexpr char kImportFailed[] = "This song cannot be played: no beat could be found in it.";
  static constexpr char kImportTooLong[] = "This song is longer than an hour: no chart can be made for it.";
  static constexpr char kListNotWritten[] = "Your song could not be saved: ";

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // The scan box with its status line; the title and its dots only while `scanning`.
  void ShowScanStatus(const std::string& line, bool scanning);
  void ShowNothingToImport();
  void ReloadList(float normalizedPosition);
  [[nodiscard]] static bool IsImported(const std::string& fullName);
  [[nodiscard]] static bool IsUsablePath(const std::string& path);
  [[nodiscard]] std::shared_ptr<ItemGame> MakeLocalSong(const FileInfo& file, const std::string& title) const;
  void ShowQuestion(const std::string& text, bool withButtons);
  void StartTitleAnimation();
  void StopTitleAnimation();
  // Writes the local song list; false (logged and told) when it cannot be written.
  [[nodiscard]] static bool SaveLocalSongs();
  static void SelectInHomeList(const std::string& path);

  Coroutine _threadLoadData;
  Coroutine _threadAminTitle;
  Coroutine _threadImporting;
  bool _isImporting = false;
  bool _isSetUp = false;
  // The title animation's place in its cycle, kept across restarts.
  std::string _aminBase;
  int _aminDots = 0;
};

}  // namespace trilane
