#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Result.h"

namespace trilane {

// The persistent key-value store of the player's settings and progress: ints and strings by
// key. A write the file takes is durable when the call returns, so the game never flushes.
// A key holds one value of one kind; reading it as the other kind answers as if it were
// absent. A write the file cannot take now (another program holds it, the disk is full) is
// kept in memory and stored with the next write that gets through, or by `StorePending`:
// reads see it meanwhile, so the wallet shown is the wallet spent, and the call succeeds.
// Other write failures come back as values (and are logged by the store); the game's own
// callers read defaults afterwards and go on.
class PreferenceStore {
 public:
  // Stored by a store that found its file unreadable at a start and kept it aside: the
  // number of values it could still read from that file and kept. It is stored together
  // with them, so a start killed right after still tells the player; the boot tells them
  // and deletes the key.
  static constexpr char kKeptAsideKey[] = "PreferencesKeptAside";

  virtual ~PreferenceStore() = default;

  [[nodiscard]] virtual bool HasKey(std::string_view key) const = 0;
  [[nodiscard]] virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
  // The stored text, or none when the key holds no string.
  [[nodiscard]] virtual std::optional<std::string> GetString(std::string_view key) const = 0;

  virtual Status SetInt(std::string_view key, int value) = 0;
  virtual Status SetString(std::string_view key, std::string_view value) = 0;
  virtual Status DeleteKey(std::string_view key) = 0;
  virtual Status DeleteAll() = 0;

  // Runs `writes` as one transaction: when the call returns, everything they stored is on
  // the disk together, or (when it fails, logged) none of it is and the store reads as
  // before. Writes kept in memory stay one unit too: they reach the disk together with
  // everything else kept, in one transaction, or not at all. Reads inside see the batch's
  // own writes. Writes the game makes together (the unlock types of a catalogue build)
  // share one batch, so they cost one disk sync, and a crash between two of them cannot
  // leave half. A batch started inside a batch joins it;
  // the outermost one's result is the one that counts. Should `writes` throw, nothing of it
  // is kept and the exception goes on.
  virtual Status Batch(const std::function<void()>& writes) = 0;

  // Tries again to store the writes kept in memory (at a pause, and when the game quits):
  // the reason when some of them still cannot be.
  virtual Status StorePending() { return Status::Ok(); }
};

}  // namespace trilane
