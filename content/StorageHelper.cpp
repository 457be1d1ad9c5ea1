/*
 * Moves the save record between memory and its file. SaveData serializes the charts and then
 * writes them; LoadData reads and deserializes them, and on failure sets the raw bytes aside
 * through UnreadableFiles. Its replaceable answer has to be heeded before the next SaveData, which
 * does not check for itself whether the old file was kept.
 */
#include "content/StorageHelper.h"

#include <ctime>
#include <iomanip>
#include <sstream>

#include "content/UnreadableFiles.h"
#include "core/Facilities.h"
#include "engine/Log.h"
#include "platform/ApplicationFacts.h"
#include "platform/FileSystem.h"

namespace trilane {

namespace {

// The local date and time in the C library's default text form ("Sat Jun 21 16:33:59 2025").
std::string LocalDateTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r fills the struct given here instead of one shared by the whole process, so a call
  // on another thread cannot change it.
  localtime_r(&now, &local);
  std::ostringstream text;
  text << std::put_time(&local, "%c");
  return text.str();
}

// The charts in an unreadable save file may still be read by another version of the game
// or by hand: its bytes are kept before the next save replaces it.
bool KeepUnreadable(const std::string& fileName, const std::string& path, const std::string& bytes) {
  // Also succeeds when an earlier start already kept the same bytes, so true means that a copy
  // exists, not that one was just written.
  Result<std::string> aside = UnreadableFiles::KeepCopy(path, bytes);
  if (!aside) {
    Log::Error("[LoadData] Cannot keep the unreadable " + fileName + " aside: " + aside.error());
    return false;
  }
  Log::Warning("[LoadData] The unreadable " + fileName + " is kept as " + aside.value());
  return true;
}

}  // namespace

std::string StorageHelper::GetFullPath(const std::string& fileName) {
  return App().persistentDataPath() + "/" + fileName + ".data";
}

bool StorageHelper::IsExists(const std::string& fileName) { return Files().FileExists(GetFullPath(fileName)); }

Status StorageHelper::SaveData(const std::string& fileName, const PlayerData& data) {
  const std::string path = GetFullPath(fileName);
  // Asked before the write, as afterwards the file is there in either case; it only chooses the
  // log line.
  const bool existed = Files().FileExists(path);
  // Only the charts are stored, and they are serialized before the file is touched, so a failure
  // here leaves the old save as it was.
  Result<std::string> bytes = Serializer().Serialize(data.songsNotes);
  if (!bytes) return Status::Failure("cannot save " + fileName + ": " + bytes.error());
  if (Status written = Files().WriteFile(path, bytes.value()); !written) return written;
  if (existed) {
    Log::Info("[SaveData] Done: " + fileName + " " + LocalDateTime() + "\n" + path);
  } else {
    Log::Info("[SaveData] Done: " + fileName + "\n" + path);
  }
  return Status::Ok();
}

std::unique_ptr<PlayerData> StorageHelper::LoadData(const std::string& fileName, bool* replaceable) {
  const std::string path = GetFullPath(fileName);
  // The default covers a missing file too: there is nothing to lose, so a save may create it.
  if (replaceable) *replaceable = true;
  if (!Files().FileExists(path)) {
    Log::Warning("[LoadData] Error " + fileName + " NOT found");
    return nullptr;
  }
  Result<std::string> bytes = Files().ReadFile(path);
  // A failed read and a failed deserialize end up in one Result, so a single branch below handles
  // both.
  Result<StoredSongsNotes> stored =
      bytes ? Serializer().Deserialize(bytes.value()) : Result<StoredSongsNotes>::Failure(bytes.error());
  if (!stored) {
    Log::Error("[LoadData]: Exception: " + fileName + " " + stored.error());
    // When the read itself failed there are no bytes to keep, so kept is false and the file is
    // reported as not replaceable.
    const bool kept = bytes && KeepUnreadable(fileName, path, bytes.value());
    if (replaceable) *replaceable = kept;
    return nullptr;
  }
  auto record = std::make_unique<PlayerData>();
  // Replaces the empty dictionary a new record starts with. isLoad stays false here, since it is
  // not part of the file.
  record->songsNotes = std::move(stored).value();
  return record;
}

}  // namespace trilane
