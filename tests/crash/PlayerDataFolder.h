#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Result.h"

namespace trilane::crash {

class GameStorage;

// The player's data in one persistent folder, written through the game's own writers and
// read back the way the next start reads it. Every piece carries a generation number: its
// content is a fixed function of that number, so a reader can tell old from new, and both
// from a mix.
class PlayerDataFolder {
 public:
  // The pieces, in the order a whole session writes them.
  enum Piece {
    kWallet,      // "PlayerCurrency", one write on its own
    kUnlocks,     // unlock types and stars of many songs, stored together in one batch
    kSaveRecord,  // "UserData.data", the charts of imported songs
    kSongList,    // "Data/localsong.json"
    kDownload,    // a song's MP3 streamed into a temporary file, checked, moved into "Song/"
    kReminders,   // "notifications.json", the reminder schedule
    kPieces
  };
  // A download deletes the old file before it fetches; a new reminder schedule cancels the
  // old one before it schedules.
  static constexpr int kAbsent = -1;

  explicit PlayerDataFolder(std::string folder);
  ~PlayerDataFolder();

  // Starts the game's storage over the folder, as the game does at start, and keeps it
  // running: the writes and reads below then go through it, as in a game that was started
  // before the disk filled up. Without it each call starts (and ends) the game's storage.
  [[nodiscard]] Status Start();
  void Stop();

  // How the preference store's file is while the pieces are written.
  enum class StoreFile {
    kFree,
    // Held by another program: the preference writes are kept in memory; then it lets go
    // and the game stores what it kept, as it does at its next write or pause.
    kHeldThenFreed,
  };

  // Writes `pieces` at `generation`, in order, through the game's own writers (run in the
  // child that is killed). Stops at the first piece that is not written, with the error
  // lines the game logged for it.
  [[nodiscard]] Status Write(const std::vector<Piece>& pieces, int generation,
                             StoreFile storeFile = StoreFile::kFree) const;

  // Starts the game's storage over the folder and reads every piece: the generation of
  // each, or a text that says what is mixed, empty, unreadable or moved aside.
  [[nodiscard]] Result<std::vector<int>> Read() const;

  // Files whose name marks them as a writer's temporary file.
  [[nodiscard]] std::vector<std::string> TemporaryFiles() const;

 private:
  std::string folder_;
  std::unique_ptr<GameStorage> running_;
};

}  // namespace trilane::crash
