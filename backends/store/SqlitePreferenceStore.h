#pragma once
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "backends/store/PreferenceChanges.h"
#include "engine/Result.h"
#include "platform/PreferenceStore.h"

namespace trilane {

struct SqliteStoreConnection;

// The preference store as one SQLite file. Every write is its own committed transaction,
// synced to the disk before the call returns (write-ahead log, full sync), so a crash or
// a power cut never loses a value the file took. A batch is one such transaction around
// all of its writes.
//
// The whole store is read into memory when it opens, and reads are answered from there:
// a frame never waits on the file. A write never waits for another program that holds the
// file either: when the file cannot take it at once, it stays in memory (logged once) and
// goes to the disk with the next write that gets through, or at `StorePending`.
class SqlitePreferenceStore final : public PreferenceStore {
 public:
  // Opens or creates the store at `path`. A file that is not a readable, sound store (not a
  // database, damaged pages, a foreign schema) is kept aside next to it (never deleted), an
  // error line is logged, and a new store takes its place, holding what could still be read
  // from the old one (when it is ours) and `kKeptAsideKey`. A failure that is not the file's
  // fault (a full disk, a read-only file or folder) leaves the file where it is and fails,
  // as does a folder that cannot be written.
  [[nodiscard]] static Result<std::unique_ptr<SqlitePreferenceStore>> Open(const std::string& path);
  ~SqlitePreferenceStore() override;

  [[nodiscard]] bool HasKey(std::string_view key) const override;
  [[nodiscard]] int GetInt(std::string_view key, int defaultValue = 0) const override;
  [[nodiscard]] std::optional<std::string> GetString(std::string_view key) const override;
  Status SetInt(std::string_view key, int value) override;
  Status SetString(std::string_view key, std::string_view value) override;
  Status DeleteKey(std::string_view key) override;
  Status DeleteAll() override;
  Status Batch(const std::function<void()>& writes) override;
  Status StorePending() override;

  // A value as the file holds it: an int, a text, or something of another kind (a number
  // out of range, a real, a blob), which is there but reads as neither.
  using Cell = std::variant<std::monostate, int, std::string>;
  using Cells = std::map<std::string, Cell, std::less<>>;

 private:
  SqlitePreferenceStore(std::unique_ptr<SqliteStoreConnection> connection, Cells values);
  // Stores the pending writes unless a batch is open; kept in memory when they cannot be.
  Status WriteThrough();

  std::unique_ptr<SqliteStoreConnection> connection_;
  Cells values_;                // everything the game has written, stored or not
  PreferenceChanges pending_;   // what of it the file does not hold yet
  std::string unstoredReason_;  // why the pending writes could not be stored; empty while they could
  int batchDepth_ = 0;
};

}  // namespace trilane
