#pragma once
#include <memory>
#include <string>

#include "engine/Result.h"
#include "platform/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace trilane {

struct SqliteStoreConnection;

// The preference store as one SQLite file. Every write is its own committed transaction,
// synced to the disk before the call returns (write-ahead log, full sync), so a crash or
// a power cut never loses a value that a call reported stored. A batch is one such
// transaction around all of its writes.
class SqlitePreferenceStore final : public PreferenceStore {
 public:
  // Opens or creates the store at `path`. A file that is not a readable, sound store (not a
  // database, damaged pages, a foreign schema) is moved aside next to it (renamed, never
  // deleted), an error line is logged, and a fresh store takes its place. A failure that is
  // not the file's fault (a full disk, a read-only file or folder, another process holding
  // it) leaves the file where it is and fails, as does a folder that cannot be written.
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

 private:
  void RollBack();  // ends the open batch keeping none of it
  [[nodiscard]] Status Refuse(std::string_view what, std::string_view reason) const;  // logged
  explicit SqlitePreferenceStore(std::unique_ptr<SqliteStoreConnection> connection);
  [[nodiscard]] Status Run(sqlite3_stmt* statement, std::string_view what) const;
  [[nodiscard]] sqlite3_stmt* Find(std::string_view key) const;  // positioned on the key's row, or null

  std::unique_ptr<SqliteStoreConnection> connection_;
};

}  // namespace trilane
