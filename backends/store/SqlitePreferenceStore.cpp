#include "backends/store/SqlitePreferenceStore.h"

#include <sqlite3.h>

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
  sqlite3_stmt* select = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* clear = nullptr;
  int batchDepth = 0;
  std::string batchError;  // the first write of the open batch that failed; the rest are skipped

  ~SqliteStoreConnection() {
    for (sqlite3_stmt* statement : {select, upsert, remove, clear}) sqlite3_finalize(statement);
    sqlite3_close(db);
  }

  [[nodiscard]] std::string Error() const { return db ? sqlite3_errmsg(db) : "out of memory"; }
};

namespace {

// Nothing but our table may be in the file: anything else is another program's database,
// which must be moved aside untouched rather than written into.
constexpr const char* kForeignObjects = "SELECT count(*) FROM sqlite_master WHERE tbl_name <> 'prefs'";
constexpr const char* kOurTable = "SELECT count(*) FROM sqlite_master WHERE name = 'prefs'";
constexpr const char* kOurShape = "SELECT key, value FROM prefs LIMIT 0";

constexpr const char* kSetUp =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=FULL;"
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";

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

std::string TimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Renames the store and its log files to a name that is not taken yet; returns that name.
Result<std::string> MoveAside(const std::string& path) {
  std::string aside = path + ".unreadable-" + TimeStamp();
  for (int n = 2; fs::exists(aside); ++n) aside = path + ".unreadable-" + TimeStamp() + "-" + std::to_string(n);
  std::error_code ec;
  fs::rename(path, aside, ec);
  if (ec) return Result<std::string>::Failure("cannot move " + path + " aside: " + ec.message());
  for (const char* suffix : {"-wal", "-shm"}) {
    if (fs::exists(path + suffix)) fs::rename(path + suffix, aside + suffix, ec);
  }
  return aside;
}

struct Opened {
  std::unique_ptr<SqliteStoreConnection> connection;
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
  sqlite3_busy_timeout(connection->db, 2000);
  // Checks that only read come first, so a file that is moved aside is moved unchanged.
  if (Status s = QuickCheck(connection->db, code); !s) return fail(code, s.error());
  if (Status s = CheckOurs(connection->db, code); !s) return fail(code, s.error());
  if (Status s = Exec(connection->db, kSetUp, code); !s) return fail(code, s.error());
  const auto prepare = [&](const char* sql, sqlite3_stmt*& statement) {
    code = sqlite3_prepare_v3(connection->db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    return code == SQLITE_OK;
  };
  if (!prepare("SELECT value FROM prefs WHERE key = ?1", connection->select) ||
      !prepare("INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
               connection->upsert) ||
      !prepare("DELETE FROM prefs WHERE key = ?1", connection->remove) ||
      !prepare("DELETE FROM prefs", connection->clear))
    return fail(code, connection->Error());
  result.connection = std::move(connection);
  return result;
}

// A null pointer would bind SQL NULL; an empty view must still bind the empty text.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void BindKey(sqlite3_stmt* statement, std::string_view key) { BindText(statement, 1, key); }

}  // namespace

Result<std::unique_ptr<SqlitePreferenceStore>> SqlitePreferenceStore::Open(const std::string& path) {
  using R = Result<std::unique_ptr<SqlitePreferenceStore>>;
  Opened opened = OpenSound(path);
  if (!opened.connection) {
    const std::string reason = opened.error;
    if (IsAboutTheMachine(opened.code) || !fs::exists(path))
      return R::Failure("cannot open the preference store " + path + ": " + reason);
    Result<std::string> aside = MoveAside(path);
    if (!aside) return R::Failure("cannot open the preference store " + path + ": " + reason + "; " + aside.error());
    Log::Error("Preference store " + path + " could not be used (" + reason + "); kept it as " + aside.value() +
               " and started a fresh store");
    opened = OpenSound(path);
    if (!opened.connection) return R::Failure("cannot create the preference store " + path + ": " + opened.error);
  }
  return std::unique_ptr<SqlitePreferenceStore>(new SqlitePreferenceStore(std::move(opened.connection)));
}

SqlitePreferenceStore::SqlitePreferenceStore(std::unique_ptr<SqliteStoreConnection> connection)
    : connection_(std::move(connection)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() = default;

sqlite3_stmt* SqlitePreferenceStore::Find(std::string_view key) const {
  sqlite3_stmt* select = connection_->select;
  sqlite3_reset(select);
  BindKey(select, key);
  const int code = sqlite3_step(select);
  if (code == SQLITE_ROW) return select;
  if (code != SQLITE_DONE)
    Log::Error("Preference store " + connection_->path + ": cannot read " + std::string(key) + ": " +
               connection_->Error());
  sqlite3_reset(select);
  return nullptr;
}

bool SqlitePreferenceStore::HasKey(std::string_view key) const {
  sqlite3_stmt* row = Find(key);
  if (row) sqlite3_reset(row);
  return row != nullptr;
}

int SqlitePreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  sqlite3_stmt* row = Find(key);
  if (!row) return defaultValue;
  int value = defaultValue;
  if (sqlite3_column_type(row, 0) == SQLITE_INTEGER) {
    const sqlite3_int64 stored = sqlite3_column_int64(row, 0);
    if (stored >= std::numeric_limits<int>::min() && stored <= std::numeric_limits<int>::max())
      value = static_cast<int>(stored);
  }
  sqlite3_reset(row);
  return value;
}

std::optional<std::string> SqlitePreferenceStore::GetString(std::string_view key) const {
  sqlite3_stmt* row = Find(key);
  if (!row) return std::nullopt;
  std::optional<std::string> value;
  if (sqlite3_column_type(row, 0) == SQLITE_TEXT) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    value.emplace(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
  }
  sqlite3_reset(row);
  return value;
}

Status SqlitePreferenceStore::Refuse(std::string_view what, std::string_view reason) const {
  std::string error = "Preference store " + connection_->path + ": cannot " + std::string(what) + ": " +
                      std::string(reason);
  Log::Error(error);
  return Status::Failure(std::move(error));
}

Status SqlitePreferenceStore::Run(sqlite3_stmt* statement, std::string_view what) const {
  SqliteStoreConnection& c = *connection_;
  // After a failed write a batch can only be rolled back: a later write must not land
  // outside it should the library have ended the transaction already.
  const int code = c.batchError.empty() ? sqlite3_step(statement) : SQLITE_ABORT;
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (code == SQLITE_DONE) return Status::Ok();
  if (!c.batchError.empty()) return Status::Failure(c.batchError);
  Status refused = Refuse(what, c.Error());
  if (c.batchDepth > 0) c.batchError = refused.error();
  return refused;
}

Status SqlitePreferenceStore::SetInt(std::string_view key, int value) {
  sqlite3_stmt* upsert = connection_->upsert;
  BindKey(upsert, key);
  sqlite3_bind_int(upsert, 2, value);
  return Run(upsert, "store " + std::string(key));
}

Status SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) {
  sqlite3_stmt* upsert = connection_->upsert;
  BindKey(upsert, key);
  BindText(upsert, 2, value);
  return Run(upsert, "store " + std::string(key));
}

Status SqlitePreferenceStore::DeleteKey(std::string_view key) {
  BindKey(connection_->remove, key);
  return Run(connection_->remove, "delete " + std::string(key));
}

Status SqlitePreferenceStore::DeleteAll() { return Run(connection_->clear, "delete every key"); }

Status SqlitePreferenceStore::Batch(const std::function<void()>& writes) {
  SqliteStoreConnection& c = *connection_;
  if (c.batchDepth > 0) {
    writes();
    return c.batchError.empty() ? Status::Ok() : Status::Failure(c.batchError);
  }
  int code = SQLITE_OK;
  if (Status begun = Exec(c.db, "BEGIN IMMEDIATE", code); !begun) return Refuse("begin a batch of writes", begun.error());
  c.batchDepth = 1;
  try {
    writes();
  } catch (...) {
    RollBack();
    throw;
  }
  if (!c.batchError.empty()) {
    Status failed = Status::Failure(c.batchError);  // logged when the write failed
    RollBack();
    return failed;
  }
  if (Status committed = Exec(c.db, "COMMIT", code); !committed) {
    RollBack();
    return Refuse("store a batch of writes", committed.error());
  }
  c.batchDepth = 0;
  return Status::Ok();
}

void SqlitePreferenceStore::RollBack() {
  SqliteStoreConnection& c = *connection_;
  c.batchDepth = 0;
  c.batchError.clear();
  int code = SQLITE_OK;
  if (sqlite3_get_autocommit(c.db) == 0) (void)Exec(c.db, "ROLLBACK", code);
}

}  // namespace trilane
