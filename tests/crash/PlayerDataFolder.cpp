/*
 * Writes and reads back numbered generations of the player's data through the game's own code, so
 * a test can tell old content from new and from a mix. A builder makes the whole content of a
 * piece from its generation number; the writer stores it, and the reader finds the number in what
 * it loaded, builds the content again and compares. Write and Read use the running game's storage
 * after Start, and otherwise a start of their own that ends with the call. The writers and readers
 * reach that storage through the installed platform, so they work only while one is alive.
 */
#include "tests/crash/PlayerDataFolder.h"

#include <filesystem>
#include <memory>
#include <optional>

#include "backends/desktop/DesktopPlatform.h"
#include "tests/fakes/FakeHttpLoader.h"
#include "content/FileDownloadManager.h"
#include "content/CoreData.h"
#include "content/ItemGameContainer.h"
#include "content/PlayerData.h"
#include "content/SongGameManager.h"
#include "content/StorageHelper.h"
#include "core/ConstraintsProperty.h"
#include "core/Facilities.h"
#include "core/StringUtility.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "platform/FileSystem.h"
#include "platform/NotificationService.h"
#include "platform/PreferenceStore.h"
#include "tests/crash/GameStorage.h"
#include "tests/support/HeldStoreFile.h"
#include "tests/support/ToneAudio.h"

namespace trilane::crash {

namespace fs = std::filesystem;

namespace {

// Writers and readers share these sizes through the builders, so a folder written with other
// values no longer reads as whole.
constexpr int kUnlockedSongs = 60;
constexpr int kChartedSongs = 40;
constexpr int kNotesPerChart = 250;
constexpr int kListedSongs = 150;
constexpr char kDownloadName[] = "Download";
constexpr float kFrame = 0.05f;

using Generations = Result<std::vector<int>>;

std::string OfficialPath(int i) { return "official-" + std::to_string(i) + ".mp3"; }
// Neighbouring generations differ here as well as in the star, so a type left over from the
// generation before is noticed.
std::string UnlockType(int generation) { return generation % 2 ? "Video" : "Open"; }

// The generation goes into each note, where ReadSaveRecord finds it as nodeID. The times move in
// quarters from a start below 1000, which a float holds exactly.
SongsNotes SaveRecord(int generation) {
  SongsNotes songs;
  for (int s = 0; s < kChartedSongs; ++s) {
    std::vector<NoteData>& notes = songs["/storage/emulated/0/Music/Song " + std::to_string(s) + ".mp3"];
    for (int n = 0; n < kNotesPerChart; ++n)
      notes.push_back(NoteData{static_cast<float>(generation % 1000) + n * 0.25f, generation, 0, n % 3, n, false,
                               false, s});
  }
  return songs;
}

// The generation leads each name because ReadSongList parses it from there: "7 track 0" gives 7,
// as the parse stops at the space.
SongDictionary SongList(int generation) {
  SongDictionary songs;
  for (int i = 0; i < kListedSongs; ++i) {
    const std::string path = "/storage/emulated/0/Music/track " + std::to_string(i) + ".mp3";
    songs.Add(std::make_shared<ItemGame>(path, std::to_string(generation) + " track " + std::to_string(i), 0, "Open",
                                         1 + i % 6, true));
  }
  return songs;
}

// About a megabyte of song, encoded once before any writer is forked.
const std::string kDownloadSong =
    test_support::AsText(test_support::EncodeMp3(test_support::TonePcm({.seconds = 30, .stereo = false}), 256));
// Three letters "ID3", three bytes of version and flags, and four bytes of size.
constexpr std::size_t kTagHeader = 10;

// A download is a song that passes the game's check: the same MP3 each generation, behind
// an ID3 tag that carries the generation. Each generation's tag is a little longer than the
// last, so a new download needs more room than the old file it deletes gives back.
std::string DownloadBody(int generation) {
  // Text starts right after the tag header, so the digits of "gen 12" begin at byte 14 of the
  // file, where ReadDownload looks for them.
  std::string text = "gen " + std::to_string(generation) + "\n";
  // Generation 1 pads to 20480 bytes and generation 2 to 36864; the lengths repeat every four
  // generations.
  text.resize(4096 + static_cast<std::size_t>(generation % 4) * 16384, '\0');
  std::string tag = {'I', 'D', '3', 3, 0, 0};
  // ID3 sizes carry seven bits a byte, highest first, with the top bit clear. A text of 20480
  // bytes becomes 0, 0, 1, 32, since 1 * 16384 + 32 * 128 = 20480.
  for (int shift = 21; shift >= 0; shift -= 7) tag.push_back(static_cast<char>((text.size() >> shift) & 0x7F));
  return tag + text + kDownloadSong;
}

bool WriteWallet(int generation) { return Prefs().SetInt(StringUtility::PlayerPerfabsKeyCurrency, generation).ok(); }

// One batch holds all the unlocks, which is why ReadUnlocks may demand a single generation across
// the songs. The results of the single writes are dropped; the batch's status decides.
bool WriteUnlocks(int generation) {
  PreferenceStore& prefs = Prefs();
  return prefs
      .Batch([&] {
        // A start goes home, not to the tutorial, and leaves the reminders to this writer.
        (void)prefs.SetInt(StringUtility::PlayerPerfabsKeyFirstTime, 1);
        (void)prefs.SetInt(StringUtility::PlayerPerfabsSetNotifycation, 1);
        for (int i = 0; i < kUnlockedSongs; ++i) {
          (void)prefs.SetString(StringUtility::PlayerPerfabsSongType + OfficialPath(i), UnlockType(generation));
          (void)prefs.SetInt(StringUtility::PlayerPerfabsStar + OfficialPath(i), generation);
        }
      })
      .ok();
}

// As the game saves on quitting: the record's owner writes it and logs what went wrong.
bool WriteSaveRecord(int generation, const CapturingLogSink& log) {
  // The quit message returns no status, so the captured log is the only sign of a failed save.
  // That log spans the whole Write call, not just this piece.
  World world;
  world.Build([&] { world.CreateObject("CoreData")->AddComponent<CoreData>(); });
  PlayerData* record = CoreData::GetPlayerData();
  if (!record) return false;
  record->GetSongsNotes() = SaveRecord(generation);
  world.SendApplicationQuit();
  return !log.ContainsSubstring("[SaveData] Exception");
}

bool WriteSongList(int generation) { return ItemGameContainer::WriteLocalList(SongList(generation)).ok(); }

// Succeeds only if the callback came and reported no error. After 100 frames without an answer
// `failed` is still unset, which does not equal false, so a stalled download counts as not
// written.
bool LandDownload(FakeHttpLoader& loader, int generation) {
  loader.Serve(ConstraintsProperty::PathDownloadSong() + kDownloadName + std::string(".mp3"), DownloadBody(generation));
  World world;
  FileDownloadManager* manager = world.CreateObject("FileDownloadManager")->AddComponent<FileDownloadManager>();
  world.Step(kFrame);
  std::optional<bool> failed;
  manager->DownloadSongData(kDownloadName, false, [&](bool err) { failed = err; }, nullptr);
  for (int frame = 0; frame < 100 && !failed; ++frame) world.Step(kFrame);
  return failed == false;
}

constexpr char kReminderTitle[] = "Come back and play ";

// As the game plans its reminders: the old schedule cancelled, then the new reminder.
bool WriteReminders(int generation, const CapturingLogSink& log) {
  // A kill between the cancel and the new schedule leaves no reminder at all, which ReadReminders
  // answers with kAbsent rather than a failure.
  NotificationService& reminders = *GetPlatform().notifications;
  reminders.CancelAll();
  NotificationService::Notification reminder;
  reminder.title = kReminderTitle + std::to_string(generation);
  reminder.body = std::string(2000, static_cast<char>('a' + generation % 26));
  reminder.group = "reminder_channel";
  // A hundred years of hours past the clock's epoch keeps the reminder from coming due during a
  // test, and the added generation makes the time checkable: generation 2 is hour 876002.
  reminder.deliveryTime = std::chrono::system_clock::time_point(std::chrono::hours(24 * 365 * 100 + generation));
  return reminders.Schedule(reminder) && !log.ContainsSubstring("Cannot keep the reminder schedule");
}

// Gathers the reasons for a failed write. The line left out is only a path logged at error level,
// and would read as a cause.
std::string ErrorLines(const CapturingLogSink& log) {
  std::string text;
  for (const CapturingLogSink::Line& line : log.Lines())
    if (line.level == LogLevel::Error && line.text != "Path " + ConstraintsProperty::PathLocalSong())
      text += line.text + "\n";
  return text;
}

// kAbsent doubles as the default for a missing key, so no generation may be written with that
// number.
Result<int> ReadWallet() {
  const int generation = Prefs().GetInt(StringUtility::PlayerPerfabsKeyCurrency, PlayerDataFolder::kAbsent);
  if (generation == PlayerDataFolder::kAbsent) return Result<int>::Failure("the wallet is gone");
  return generation;
}

// Song 0 sets the generation the others must match. A star of 3 beside the type "Open" is a mix,
// since 3 calls for "Video"; with nothing stored the missing type string fails the comparison too.
Result<int> ReadUnlocks() {
  const PreferenceStore& prefs = Prefs();
  const int generation = prefs.GetInt(StringUtility::PlayerPerfabsStar + OfficialPath(0), PlayerDataFolder::kAbsent);
  for (int i = 0; i < kUnlockedSongs; ++i) {
    if (prefs.GetInt(StringUtility::PlayerPerfabsStar + OfficialPath(i), PlayerDataFolder::kAbsent) != generation ||
        prefs.GetString(StringUtility::PlayerPerfabsSongType + OfficialPath(i)) != UnlockType(generation))
      return Result<int>::Failure("the unlocks are a mix: song " + std::to_string(i) + " differs from song 0");
  }
  return generation;
}

Result<int> ReadSaveRecord() {
  std::unique_ptr<PlayerData> record = StorageHelper::LoadData(PlayerData::kFileName);
  if (!record) return Result<int>::Failure("the save record cannot be read");
  const SongsNotes& songs = record->GetSongsNotes();
  if (songs.empty() || songs.begin()->second.empty()) return Result<int>::Failure("the save record is empty");
  // The first note only names the generation; comparing with the whole rebuilt record is what
  // reveals a single note from another one.
  const int generation = songs.begin()->second.front().nodeID;
  if (songs != SaveRecord(generation)) return Result<int>::Failure("the save record is a mix");
  return generation;
}

Result<int> ReadSongList() {
  World world;
  SongGameManager* manager = nullptr;
  world.Build([&] { manager = world.CreateObject("SongGameManager")->AddComponent<SongGameManager>(); });
  manager->GetSongList(nullptr);
  const SongDictionary& local = manager->songsLocalSong;
  if (local.empty()) return Result<int>::Failure("the song list is empty or unreadable");
  const int generation = std::stoi(local[0]->name);
  const std::vector<ItemGame> expected = SongList(generation).Values();
  const std::vector<ItemGame> read = local.Values();
  // The lengths must agree before the loop below, which indexes both lists with one counter.
  if (read.size() != expected.size()) return Result<int>::Failure("the song list lost songs");
  for (std::size_t i = 0; i < read.size(); ++i)
    if (read[i].path != expected[i].path || read[i].name != expected[i].name || read[i].theme != expected[i].theme)
      return Result<int>::Failure("the song list is a mix at song " + std::to_string(i));
  return generation;
}

Result<int> ReadReminders() {
  const std::vector<NotificationService::PendingEntry> pending = GetPlatform().notifications->Pending();
  // An empty schedule is a valid state here, and front() below needs at least one entry.
  if (pending.empty()) return PlayerDataFolder::kAbsent;
  const NotificationService::Notification& reminder = pending.front().notification;
  if (pending.size() != 1 || !reminder.title.starts_with(kReminderTitle))
    return Result<int>::Failure("the reminder schedule is a mix");
  // The title is known to start with the prefix by now, so skipping its length stays inside the
  // string.
  const int generation = std::atoi(reminder.title.c_str() + std::string_view(kReminderTitle).size());
  if (reminder.body != std::string(2000, static_cast<char>('a' + generation % 26)) ||
      reminder.deliveryTime != std::chrono::system_clock::time_point(std::chrono::hours(24 * 365 * 100 + generation)))
    return Result<int>::Failure("the reminder is a mix");
  return generation;
}

Result<int> ReadDownload() {
  const std::string path = ConstraintsProperty::PathSong() + kDownloadName + ".mp3";
  if (!Files().FileExists(path)) return PlayerDataFolder::kAbsent;
  Result<std::string> bytes = Files().ReadFile(path);
  if (!bytes) return Result<int>::Failure(bytes.error());
  // Ten header bytes, "gen " and at least one digit make 15 bytes, the least the parse below
  // needs.
  if (bytes.value().size() < kTagHeader + 5) return Result<int>::Failure("the download is cut short");
  const int generation = std::atoi(bytes.value().c_str() + kTagHeader + 4);
  // Comparing every byte catches a file with a good beginning and a missing or foreign end.
  if (bytes.value() != DownloadBody(generation)) return Result<int>::Failure("the download is cut short or mixed");
  return generation;
}

// A start that found a file it could not use keeps it aside: after a kill that must never
// happen, whatever the moment.
Status NothingKeptAside(const std::string& folder) {
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (const std::string name = entry.path().filename().string();
        name.find(".unreadable") != std::string::npos || name.ends_with(".bad"))
      return Status::Failure("a start moved " + entry.path().string() + " aside");
  return Status::Ok();
}

}  // namespace

PlayerDataFolder::PlayerDataFolder(std::string folder) : folder_(std::move(folder)) {}
// Defined where GameStorage is a complete type, which deleting the running one requires.
PlayerDataFolder::~PlayerDataFolder() = default;

// On failure the error is copied out before the storage that owns it goes, and the folder counts
// as not running. Call Stop before starting again: the new storage is built before the assignment
// drops the old one.
Status PlayerDataFolder::Start() {
  running_ = std::make_unique<GameStorage>(folder_);
  if (running_->error().empty()) return Status::Ok();
  Status failed = Status::Failure(running_->error());
  running_.reset();
  return failed;
}

// From here on Write and Read start the storage afresh, so they see what reached the disk and not
// what the running game held in memory.
void PlayerDataFolder::Stop() { running_.reset(); }

// Pieces are written in the order given, and the first failure ends the call with the earlier
// pieces already written. The log capture comes before the storage, so it also covers the messages
// of a start made here.
Status PlayerDataFolder::Write(const std::vector<Piece>& pieces, int generation, StoreFile storeFile) const {
  ScopedLogCapture log;
  std::unique_ptr<GameStorage> started = running_ ? nullptr : std::make_unique<GameStorage>(folder_);
  GameStorage& storage = running_ ? *running_ : *started;
  if (!storage.error().empty()) return Status::Failure(storage.error());
  std::optional<test_support::HeldStoreFile> held;
  // The file is held only once the storage exists, so it is the writes that meet the held file and
  // not the start.
  if (storeFile == StoreFile::kHeldThenFreed) held.emplace(folder_ + "/" + DesktopPlatform::kPreferenceFileName);
  for (const Piece piece : pieces) {
    bool written = false;
    switch (piece) {
      case kWallet: written = WriteWallet(generation); break;
      case kUnlocks: written = WriteUnlocks(generation); break;
      case kSaveRecord: written = WriteSaveRecord(generation, log.sink()); break;
      case kSongList: written = WriteSongList(generation); break;
      case kDownload: written = LandDownload(storage.loader(), generation); break;
      case kReminders: written = WriteReminders(generation, log.sink()); break;
      // The number of pieces, not a piece: passing it leaves `written` false and fails the call.
      case kPieces: break;
    }
    if (!written) return Status::Failure("piece " + std::to_string(piece) + " not written: " + ErrorLines(log.sink()));
  }
  if (!held) return Status::Ok();
  // The writes above had to succeed while the file was held, so they wait in memory. Storing needs
  // the file released first, and its result becomes the result of the whole call.
  held->Release();
  return Prefs().StorePending();
}

// Answers one generation per piece, or the first failure.
Result<std::vector<int>> PlayerDataFolder::Read() const {
  ScopedLogCapture quiet;
  const std::unique_ptr<GameStorage> started = running_ ? nullptr : std::make_unique<GameStorage>(folder_);
  if (started && !started->error().empty()) return Generations::Failure("the next start fails: " + started->error());
  std::vector<int> generations;
  // Callers index the result by Piece, so the readers must stand in the order of that enum.
  for (Result<int> (*read)() : {ReadWallet, ReadUnlocks, ReadSaveRecord, ReadSongList, ReadDownload, ReadReminders}) {
    Result<int> generation = read();
    if (!generation) return Generations::Failure(generation.error());
    generations.push_back(generation.value());
  }
  // Checked last, so that a file moved aside by this very start or by one of the readers is found
  // too.
  if (Status clean = NothingKeptAside(folder_); !clean) return Generations::Failure(clean.error());
  return generations;
}

// Looks at the folder as it lies, without starting a storage. The order is that of the directory
// walk, so sort before comparing more than one name.
std::vector<std::string> PlayerDataFolder::TemporaryFiles() const {
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(folder_))
    if (entry.path().filename().string().find(".tmp-") != std::string::npos) found.push_back(entry.path().string());
  return found;
}

}  // namespace trilane::crash
