#pragma once
#include <sqlite3.h>

#include <optional>
#include <stdexcept>
#include <string>

namespace trilane::test_support {

// Another program holding the preference store's file for writing: a connection of its own
// in the middle of a write transaction, as a database browser leaves it.
class HeldStoreFile {
 public:
  explicit HeldStoreFile(const std::string& path) {
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK || !Exec("BEGIN IMMEDIATE"))
      throw std::runtime_error("cannot hold " + path);
  }
  ~HeldStoreFile() { sqlite3_close(db_); }
  HeldStoreFile(const HeldStoreFile&) = delete;
  HeldStoreFile& operator=(const HeldStoreFile&) = delete;

  void Release() { Exec("ROLLBACK"); }
  // What the file itself holds under `key`, as that program reads it.
  [[nodiscard]] std::optional<int> Stored(const std::string& key) const {
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db_, "SELECT value FROM prefs WHERE key = ?1", -1, &select, nullptr);
    sqlite3_bind_text(select, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    std::optional<int> value;
    if (sqlite3_step(select) == SQLITE_ROW) value = sqlite3_column_int(select, 0);
    sqlite3_finalize(select);
    return value;
  }

 private:
  bool Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
  sqlite3* db_ = nullptr;
};

}  // namespace trilane::test_support
