#include "backends/store/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <cctype>
#include <ctime>
#include <filesystem>
#include <limits>

#include "engine/Log.h"

namespace trilane {

namespace fs = std::filesystem;

// An open database with its prepared statements. Values have no declared type, so each
// keeps the kind it was written with (integer or text).
struct SqliteStoreConnection {
  std::string path;
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* clear = nullptr;

  ~SqliteStoreConnection() {
    for (sqlite3_stmt* statement : {upsert, remove, clear}) sqlite3_finalize(statement);
    sqlite3_close(db);
  }

  [[nodiscard]] std::string Error() const { return db ? sqlite3_errmsg(db) : "out of memory"; }
};

namespace {

using Cell = SqlitePreferenceStore::Cell;
using Cells = SqlitePreferenceStore::Cells;

// Nothing but our table may be in the file: anything else is another program's database,
// which must be moved aside untouched rather than written into.
constexpr const char* kForeignObjects = "SELECT count(*) FROM sqlite_master WHERE tbl_name <> 'prefs'";
constexpr const char* kOurTable = "SELECT count(*) FROM sqlite_master WHERE name = 'prefs'";
constexpr const char* kOurShape = "SELECT key, value FROM prefs LIMIT 0";
constexpr const char* kEveryValue = "SELECT key, value FROM prefs";

constexpr const char* kSetUp =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=FULL;"
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";

// How long opening may wait for another program that holds the file: the start is not a
// frame. Once open, a write that finds the file held does not wait at all.
constexpr int kOpenWaitMs = 2000;

// The store that replaces a damaged one is built under this name beside it.
constexpr const char* kReplacementSuffix = ".tmp-replacement";

// Failures that say nothing about the file itself: another process holds it, the disk is
// full, the folder or the file refuses writes, the system is out of a resource. The store
// stays where it is; moving it aside would hide a sound store and all it holds.
bool IsAboutTheMachine(int code) {
  switch (code & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_NOMEM:
    case SQLITE_PROTOCOL:
      return true;
    default:
      return false;
  }
}

Status Exec(sqlite3* db, const char* sql, int& code) {
  char* message = nullptr;
  code = sqlite3_exec(db, sql, nullptr, nullptr, &message);
  if (code == SQLITE_OK) return Status::Ok();
  std::string text = message ? message : sqlite3_errstr(code);
  sqlite3_free(message);
  return Status::Failure(text);
}

// The first column of the first row, as text.
Status QueryFirst(sqlite3* db, const char* sql, std::string& value, int& code) {
  sqlite3_stmt* statement = nullptr;
  code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (code != SQLITE_OK) return Status::Failure(sqlite3_errmsg(db));
  code = sqlite3_step(statement);
  if (code == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
  const std::string error = sqlite3_errmsg(db);
  sqlite3_finalize(statement);
  if (code != SQLITE_ROW) return Status::Failure(error);
  code = SQLITE_OK;
  return Status::Ok();
}

// The whole file is checked once at start-up: damage found later would otherwise surface
// as lost values one key at a time.
Status QuickCheck(sqlite3* db, int& code) {
  std::string verdict;
  if (Status s = QueryFirst(db, "PRAGMA quick_check", verdict, code); !s) return s;
  if (verdict == "ok") return Status::Ok();
  code = SQLITE_CORRUPT;
  return Status::Failure("damaged: " + verdict);
}

// Whether the file holds another program's data. Reads only.
Status CheckOurs(sqlite3* db, int& code) {
  std::string foreign;
  std::string ours;
  if (Status s = QueryFirst(db, kForeignObjects, foreign, code); !s) return s;
  if (Status s = QueryFirst(db, kOurTable, ours, code); !s) return s;
  if (foreign != "0") return Status::Failure("it holds tables of another program");
  if (ours != "0") {
    sqlite3_stmt* statement = nullptr;
    code = sqlite3_prepare_v2(db, kOurShape, -1, &statement, nullptr);
    sqlite3_finalize(statement);
    if (code != SQLITE_OK) return Status::Failure("its prefs table is not a preference table");
  }
  return Status::Ok();
}

Cell CellOf(sqlite3_stmt* row, int column) {
  switch (sqlite3_column_type(row, column)) {
    case SQLITE_INTEGER: {
      const sqlite3_int64 stored = sqlite3_column_int64(row, column);
      if (stored < std::numeric_limits<int>::min() || stored > std::numeric_limits<int>::max()) return {};
      return static_cast<int>(stored);
    }
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
      return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, column)));
    }
    default:
      return {};
  }
}

// Adds the rows that `sql` yields (key, value) to `cells`, up to the first error.
Status ReadRows(sqlite3* db, const char* sql, Cells& cells, int& code) {
  sqlite3_stmt* statement = nullptr;
  code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (code != SQLITE_OK) return Status::Failure(sqlite3_errmsg(db));
  while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    if (key)
      cells.insert_or_assign(std::string(key, static_cast<std::size_t>(sqlite3_column_bytes(statement, 0))),
                             CellOf(statement, 1));
  }
  const std::string error = sqlite3_errmsg(db);
  sqlite3_finalize(statement);
  if (code != SQLITE_DONE) return Status::Failure(error);
  code = SQLITE_OK;
  return Status::Ok();
}

std::string TimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// A file name as a URI path: everything but the plain characters escaped.
std::string UriPath(const std::string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri;
  for (const unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
      uri.push_back(static_cast<char>(c));
    } else {
      uri += {'%', kHex[c >> 4], kHex[c & 15]};
    }
  }
  return uri;
}

// What can still be read of our table in a file that failed its checks: read in key order
// from both ends, so a damaged page in the middle costs only the rows on it. The file is
// opened as unchangeable, so reading it writes nothing, not even its log. Nothing is taken
// from a file that holds another program's tables.
Cells Salvage(const std::string& path) {
  Cells cells;
  sqlite3* db = nullptr;
  const std::string uri = "file:" + UriPath(path) + "?immutable=1";
  if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
    int code = SQLITE_OK;
    if (CheckOurs(db, code)) {
      (void)ReadRows(db, "SELECT key, value FROM prefs ORDER BY key", cells, code);
      (void)ReadRows(db, "SELECT key, value FROM prefs ORDER BY key DESC", cells, code);
    }
  }
  sqlite3_close(db);
  cells.erase(PreferenceStore::kKeptAsideKey);  // the mark of an earlier start, not the player's
  return cells;
}

struct Opened {
  std::unique_ptr<SqliteStoreConnection> connection;
  Cells values;
  int code = SQLITE_OK;
  std::string error;
};

Opened OpenSound(const std::string& path) {
  Opened result;
  auto connection = std::make_unique<SqliteStoreConnection>();
  connection->path = path;
  const auto fail = [&](int code, std::string error) {
    result.code = code;
    result.error = std::move(error);
    return std::move(result);
  };
  int code = sqlite3_open_v2(path.c_str(), &connection->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code != SQLITE_OK) return fail(code, connection->Error());
  if (sqlite3_db_readonly(connection->db, "main") == 1) return fail(SQLITE_READONLY, "the file is read-only");
  sqlite3_busy_timeout(connection->db, kOpenWaitMs);
  // Checks that only read come first, so a file that is moved aside is moved unchanged.
  if (Status s = QuickCheck(connection->db, code); !s) return fail(code, s.error());
  if (Status s = CheckOurs(connection->db, code); !s) return fail(code, s.error());
  if (Status s = Exec(connection->db, kSetUp, code); !s) return fail(code, s.error());
  const auto prepare = [&](const char* sql, sqlite3_stmt*& statement) {
    code = sqlite3_prepare_v3(connection->db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    return code == SQLITE_OK;
  };
  if (!prepare("INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
               connection->upsert) ||
      !prepare("DELETE FROM prefs WHERE key = ?1", connection->remove) ||
      !prepare("DELETE FROM prefs", connection->clear))
    return fail(code, connection->Error());
  if (Status s = ReadRows(connection->db, kEveryValue, result.values, code); !s) return fail(code, s.error());
  sqlite3_busy_timeout(connection->db, 0);
  result.connection = std::move(connection);
  return result;
}

// A null pointer would bind SQL NULL; an empty view must still bind the empty text.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

Status Step(const SqliteStoreConnection& c, sqlite3_stmt* statement) {
  const int code = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return code == SQLITE_DONE ? Status::Ok() : Status::Failure(c.Error());
}

Status WriteValue(const SqliteStoreConnection& c, const std::string& key,
                  const std::optional<PreferenceChanges::Value>& value) {
  sqlite3_stmt* statement = value ? c.upsert : c.remove;
  BindText(statement, 1, key);
  if (const int* number = value ? std::get_if<int>(&*value) : nullptr) sqlite3_bind_int(statement, 2, *number);
  if (const std::string* text = value ? std::get_if<std::string>(&*value) : nullptr) BindText(statement, 2, *text);
  return Step(c, statement);
}

// All of `changes` in one transaction, or none of them. Never waits for the file.
Status WriteChanges(const SqliteStoreConnection& c, const PreferenceChanges& changes) {
  int code = SQLITE_OK;
  if (Status begun = Exec(c.db, "BEGIN IMMEDIATE", code); !begun) return begun;
  Status written = changes.erasesAll() ? Step(c, c.clear) : Status::Ok();
  for (const auto& [key, value] : changes.keys()) {
    if (!written) break;
    written = WriteValue(c, key, value);
  }
  if (written) written = Exec(c.db, "COMMIT", code);
  if (!written && sqlite3_get_autocommit(c.db) == 0) (void)Exec(c.db, "ROLLBACK", code);
  return written;
}

// A second name for a file (a hard link), or, where the file system has none, its only one.
Status Keep(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::create_hard_link(from, to, ec);
  if (ec) fs::rename(from, to, ec);
  if (ec) return Status::Failure("cannot keep " + from + " as " + to + ": " + ec.message());
  return Status::Ok();
}

void RemoveWithLogs(const std::string& path) {
  std::error_code ignored;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(path + suffix, ignored);
}

// Keeps the damaged store (with its log) under a name that is not taken yet and puts
// `replacement` in its place. Each step leaves the damaged file whole under one of its
// names, so a start killed on the way finds it again at the next one.
Result<std::string> KeepAsideFor(const std::string& path, const std::string& replacement) {
  std::string aside = path + ".unreadable-" + TimeStamp();
  for (int n = 2; fs::exists(aside) || fs::exists(aside + "-wal"); ++n)
    aside = path + ".unreadable-" + TimeStamp() + "-" + std::to_string(n);
  if (fs::exists(path + "-wal")) {
    if (Status kept = Keep(path + "-wal", aside + "-wal"); !kept) return Result<std::string>::Failure(kept.error());
  }
  if (Status kept = Keep(path, aside); !kept) return Result<std::string>::Failure(kept.error());
  std::error_code ec;
  fs::remove(path + "-wal", ec);
  fs::remove(path + "-shm", ec);
  fs::rename(replacement, path, ec);
  if (ec) return Result<std::string>::Failure("cannot put the new store in place: " + ec.message());
  return aside;
}

// Builds the store that takes a damaged one's place: what could be read from it and the
// mark for the boot, committed beside it before the damaged file is touched.
Result<std::string> ReplaceDamaged(const std::string& path, const Cells& salvaged) {
  const std::string replacement = path + kReplacementSuffix;
  RemoveWithLogs(replacement);
  PreferenceChanges kept;
  int count = 0;
  for (const auto& [key, cell] : salvaged) {
    if (const int* number = std::get_if<int>(&cell)) kept.Set(key, *number);
    if (const std::string* text = std::get_if<std::string>(&cell)) kept.Set(key, *text);
    count += std::holds_alternative<std::monostate>(cell) ? 0 : 1;
  }
  kept.Set(PreferenceStore::kKeptAsideKey, count);
  {
    Opened fresh = OpenSound(replacement);
    Status written = fresh.connection ? WriteChanges(*fresh.connection, kept) : Status::Failure(fresh.error);
    if (!written) {
      fresh.connection.reset();
      RemoveWithLogs(replacement);
      return Result<std::string>::Failure("cannot build a new store beside it: " + written.error());
    }
  }  // closed: its log is folded into the file and removed
  return KeepAsideFor(path, replacement);
}

}  // namespace

Result<std::unique_ptr<SqlitePreferenceStore>> SqlitePreferenceStore::Open(const std::string& path) {
  using R = Result<std::unique_ptr<SqlitePreferenceStore>>;
  RemoveWithLogs(path + kReplacementSuffix);  // a start killed while it replaced a damaged store
  Opened opened = OpenSound(path);
  if (!opened.connection) {
    const std::string reason = opened.error;
    if (IsAboutTheMachine(opened.code) || !fs::exists(path))
      return R::Failure("cannot open the preference store " + path + ": " + reason);
    const Cells salvaged = Salvage(path);
    Result<std::string> aside = ReplaceDamaged(path, salvaged);
    if (!aside) return R::Failure("cannot open the preference store " + path + ": " + reason + "; " + aside.error());
    opened = OpenSound(path);
    if (!opened.connection) return R::Failure("cannot create the preference store " + path + ": " + opened.error);
    Log::Error("Preference store " + path + " could not be used (" + reason + "); kept it as " + aside.value() +
               " and started a new store with the " + std::to_string(opened.values.size() - 1) +
               " values that could still be read from it");
  }
  return std::unique_ptr<SqlitePreferenceStore>(
      new SqlitePreferenceStore(std::move(opened.connection), std::move(opened.values)));
}

SqlitePreferenceStore::SqlitePreferenceStore(std::unique_ptr<SqliteStoreConnection> connection, Cells values)
    : connection_(std::move(connection)), values_(std::move(values)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() = default;

bool SqlitePreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

int SqlitePreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  const auto found = values_.find(key);
  const int* value = found == values_.end() ? nullptr : std::get_if<int>(&found->second);
  return value ? *value : defaultValue;
}

std::optional<std::string> SqlitePreferenceStore::GetString(std::string_view key) const {
  const auto found = values_.find(key);
  const std::string* value = found == values_.end() ? nullptr : std::get_if<std::string>(&found->second);
  return value ? std::optional<std::string>(*value) : std::nullopt;
}

Status SqlitePreferenceStore::SetInt(std::string_view key, int value) {
  values_.insert_or_assign(std::string(key), value);
  pending_.Set(key, value);
  return WriteThrough();
}

Status SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key), std::string(value));
  pending_.Set(key, std::string(value));
  return WriteThrough();
}

Status SqlitePreferenceStore::DeleteKey(std::string_view key) {
  if (const auto found = values_.find(key); found != values_.end()) values_.erase(found);
  pending_.Delete(key);
  return WriteThrough();
}

Status SqlitePreferenceStore::DeleteAll() {
  values_.clear();
  pending_.DeleteAll();
  return WriteThrough();
}

Status SqlitePreferenceStore::Batch(const std::function<void()>& writes) {
  if (batchDepth_ > 0) {
    writes();
    return Status::Ok();
  }
  Cells valuesBefore = values_;
  PreferenceChanges pendingBefore = pending_;
  batchDepth_ = 1;
  try {
    writes();
  } catch (...) {
    batchDepth_ = 0;
    values_ = std::move(valuesBefore);
    pending_ = std::move(pendingBefore);
    throw;
  }
  batchDepth_ = 0;
  return WriteThrough();
}

Status SqlitePreferenceStore::WriteThrough() {
  if (batchDepth_ == 0) (void)StorePending();  // what is not stored now stays kept, and was logged
  return Status::Ok();
}

Status SqlitePreferenceStore::StorePending() {
  if (pending_.empty()) return Status::Ok();
  const std::string& path = connection_->path;
  const Status stored = WriteChanges(*connection_, pending_);
  if (stored) {
    if (!unstoredReason_.empty()) Log::Info("Preference store " + path + ": the writes kept in memory are stored now");
    unstoredReason_.clear();
    pending_ = PreferenceChanges();
    return Status::Ok();
  }
  const std::string what = "cannot store " + pending_.Describe();
  if (unstoredReason_.empty())
    Log::Error("Preference store " + path + ": " + what + " now (" + stored.error() +
               "); kept in memory and tried again at the next write and at a pause");
  unstoredReason_ = stored.error();
  return Status::Failure("Preference store " + path + ": " + what + ": " + stored.error());
}

}  // namespace trilane
