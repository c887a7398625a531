#include "platform/prefs/SqlitePrefStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

namespace {

namespace fs = std::filesystem;

// Stored in the `kind` column; the values are part of the file format.
enum Kind : int { kKindInt = 0, kKindFloat = 1, kKindString = 2 };
// store() writes PrefValue::index() as the kind.
static_assert(std::is_same_v<std::variant_alternative_t<kKindInt, PrefValue>, int> &&
              std::is_same_v<std::variant_alternative_t<kKindFloat, PrefValue>, float> &&
              std::is_same_v<std::variant_alternative_t<kKindString, PrefValue>, std::string>);

constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key TEXT NOT NULL PRIMARY KEY, kind INTEGER NOT NULL, value)";

// Expected PRAGMA table_info(prefs) rows: name, declared type, primary key.
// `value` has no declared type so SQLite keeps each value's storage class and
// never coerces e.g. the string "12" into a number.
struct Column {
    const char* name;
    const char* type;
    int pk;
};
constexpr Column kColumns[] = {{"key", "TEXT", 1}, {"kind", "INTEGER", 0}, {"value", "", 0}};

// Long enough to ride out another instance of the game committing, short
// enough not to hang the game on a stuck lock.
constexpr int kBusyTimeoutMs = 2000;

std::string quoted(const fs::path& path) {
    return "\"" + path.string() + "\"";
}

std::string errnoText(int error) {
    return std::strerror(error);
}

std::string dbError(sqlite3* db) {
    return db != nullptr ? sqlite3_errmsg(db) : "out of memory";
}

fs::path withSuffix(const fs::path& file, const char* suffix) {
    return fs::path(file.string() + suffix);
}

bool pathExists(const fs::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Creates `dir` and any missing parents with mode 0700. Existing directories
// keep their mode: they may be shared ones like $HOME.
bool makeDirectories(const fs::path& dir, std::string& error) {
    if (dir.empty()) return true;
    struct stat st {};
    if (::stat(dir.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return true;
        error = "cannot create directory " + quoted(dir) + ": a file is in the way";
        return false;
    }
    if (dir.has_parent_path() && dir.parent_path() != dir &&
        !makeDirectories(dir.parent_path(), error)) {
        return false;
    }
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        error = "cannot create directory " + quoted(dir) + ": " + errnoText(errno);
        return false;
    }
    return true;
}

// What the SQLite companions are, for messages.
struct Companion {
    const char* suffix;
    const char* role;
};
constexpr Companion kCompanions[] = {
    {"-wal", "write-ahead log"}, {"-shm", "shared-memory index"}, {"-journal", "rollback journal"}};

// How what lies at the store's paths can be used.
enum class Found { kUsable, kDamaged, kFailed };

std::string linkText(const fs::path& link) {
    std::error_code ec;
    const fs::path target = fs::read_symlink(link, ec);
    return ec ? std::string("a symbolic link")
              : "a symbolic link to " + quoted(target) + ", which the store never follows";
}

// A companion left from an earlier run. Links and other odd files are damage (SQLite would
// follow a link out of the data directory, or block on a FIFO); a directory in the way is
// named as such. A regular one that others can read is made private, through the
// descriptor, so nothing a link points to is ever changed.
Found checkCompanion(const fs::path& file, const Companion& companion, std::string& reason) {
    const fs::path path = withSuffix(file, companion.suffix);
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return Found::kUsable;
        reason = "cannot inspect " + quoted(path) + ": " + errnoText(errno);
        return Found::kFailed;
    }
    if (S_ISDIR(st.st_mode)) {
        reason = quoted(path) + " is a directory where the store keeps its " + companion.role +
                 "; move it out of the way";
        return Found::kFailed;
    }
    if (S_ISLNK(st.st_mode)) {
        reason =
            "its " + std::string(companion.role) + " " + quoted(path) + " is " + linkText(path);
        return Found::kDamaged;
    }
    if (!S_ISREG(st.st_mode)) {
        reason =
            "its " + std::string(companion.role) + " " + quoted(path) + " is not a regular file";
        return Found::kDamaged;
    }
    if ((st.st_mode & 077) != 0) {
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd >= 0) {
            struct stat opened {};
            if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode)) ::fchmod(fd, 0600);
            ::close(fd);
        }
    }
    return Found::kUsable;
}

// Creates the file 0600 before SQLite sees it (SQLite would honour the umask instead), and
// tightens an existing file that is readable by others. A link in the store's place is
// damage: it is never opened, so whatever it points to is left alone.
Found prepareFile(const fs::path& file, std::string& reason) {
    // O_NONBLOCK so a FIFO planted at the path cannot hang the game.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0600);
    if (fd < 0) {
        const int error = errno;
        struct stat st {};
        if (error == ELOOP && ::lstat(file.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
            reason = "it is " + linkText(file);
            return Found::kDamaged;
        }
        reason = "cannot open " + quoted(file) + ": " + errnoText(error);
        return Found::kFailed;
    }
    struct stat st {};
    Found found = Found::kUsable;
    if (::fstat(fd, &st) != 0) {
        reason = "cannot stat " + quoted(file) + ": " + errnoText(errno);
        found = Found::kFailed;
    } else if (!S_ISREG(st.st_mode)) {
        reason = quoted(file) + " is not a regular file";
        found = Found::kFailed;
    } else if ((st.st_mode & 077) != 0 && ::fchmod(fd, 0600) != 0) {
        reason = "cannot make " + quoted(file) + " private: " + errnoText(errno);
        found = Found::kFailed;
    }
    ::close(fd);
    if (found != Found::kUsable) return found;
    for (const Companion& companion : kCompanions) {
        found = checkCompanion(file, companion, reason);
        if (found != Found::kUsable) return found;
    }
    return Found::kUsable;
}

bool isDamageCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Outcome of one attempt to open the file as a preferences database.
struct Attempt {
    enum Status { kOk, kDamaged, kFailed } status = kFailed;
    std::string reason;
    sqlite3* db = nullptr;
};

// Runs a statement that returns at most one interesting text value (a PRAGMA)
// and stores it in `first`. Returns the final SQLite result code.
int queryText(sqlite3* db, const char* sql, std::string& first) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    bool haveFirst = false;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (!haveFirst) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            first = text != nullptr ? reinterpret_cast<const char*>(text) : "";
            haveFirst = true;
        }
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

enum class Schema { kEmpty, kOk, kOdd };

int readSchema(sqlite3* db, Schema& schema) {
    std::string count;
    int rc = queryText(db, "SELECT count(*) FROM sqlite_master", count);
    if (rc != SQLITE_OK) return rc;
    if (count == "0") {
        schema = Schema::kEmpty;
        return SQLITE_OK;
    }
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT name, upper(type), pk FROM pragma_table_info('prefs')", -1,
                            &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    size_t row = 0;
    bool match = true;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        if (row >= std::size(kColumns) || name == nullptr || type == nullptr ||
            std::strcmp(name, kColumns[row].name) != 0 ||
            std::strcmp(type, kColumns[row].type) != 0 ||
            sqlite3_column_int(stmt, 2) != kColumns[row].pk) {
            match = false;
        }
        ++row;
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return rc;
    schema = match && row == std::size(kColumns) ? Schema::kOk : Schema::kOdd;
    return SQLITE_OK;
}

Attempt fail(Attempt attempt, Attempt::Status status, std::string reason) {
    sqlite3_close_v2(attempt.db);
    attempt.db = nullptr;
    attempt.status = status;
    attempt.reason = std::move(reason);
    return attempt;
}

// Classifies an SQLite error: corruption means the file is damaged; anything
// else (busy, I/O, out of memory) is a failure that must leave the file alone.
Attempt failWith(Attempt attempt, int rc, const std::string& what) {
    std::string reason = what + ": " + dbError(attempt.db);
    return fail(std::move(attempt), isDamageCode(rc) ? Attempt::kDamaged : Attempt::kFailed,
                std::move(reason));
}

Attempt openDatabase(const fs::path& file) {
    Attempt attempt;
    switch (prepareFile(file, attempt.reason)) {
        case Found::kUsable:
            break;
        case Found::kDamaged:
            attempt.status = Attempt::kDamaged;
            return attempt;
        case Found::kFailed:
            return attempt;
    }

    // Not SQLITE_OPEN_NOFOLLOW: it refuses a link anywhere in the path, and a data directory
    // reached through a link is the player's choice. The store's own name was checked above.
    int rc = sqlite3_open_v2(file.c_str(), &attempt.db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) return failWith(std::move(attempt), rc, "cannot open database");
    // Until the file has passed the checks, closing must not checkpoint a WAL
    // into it or delete the WAL: a damaged set is moved aside as it was found.
    sqlite3_db_config(attempt.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // SQLITE_OPEN_READWRITE quietly falls back to read-only; every later write
    // would then fail, so refuse up front.
    if (sqlite3_db_readonly(attempt.db, "main") == 1) {
        return fail(std::move(attempt), Attempt::kFailed, "the file is read-only");
    }
    sqlite3_busy_timeout(attempt.db, kBusyTimeoutMs);

    std::string check;
    rc = queryText(attempt.db, "PRAGMA quick_check", check);
    if (rc != SQLITE_OK) return failWith(std::move(attempt), rc, "integrity check failed");
    if (check != "ok") {
        return fail(std::move(attempt), Attempt::kDamaged, "integrity check failed: " + check);
    }

    Schema schema = Schema::kOdd;
    rc = readSchema(attempt.db, schema);
    if (rc != SQLITE_OK) return failWith(std::move(attempt), rc, "cannot read the table layout");
    if (schema == Schema::kOdd) {
        return fail(std::move(attempt), Attempt::kDamaged,
                    "it does not contain the expected preferences table");
    }

    std::string mode;
    rc = queryText(attempt.db, "PRAGMA journal_mode=WAL", mode);
    if (rc != SQLITE_OK) return failWith(std::move(attempt), rc, "cannot enable WAL");
    if (mode != "wal") {
        return fail(std::move(attempt), Attempt::kFailed,
                    "cannot enable WAL (journal mode stays \"" + mode + "\")");
    }
    rc = sqlite3_exec(attempt.db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failWith(std::move(attempt), rc, "cannot set synchronous mode");

    if (schema == Schema::kEmpty) {
        rc = sqlite3_exec(attempt.db, kCreateTable, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return failWith(std::move(attempt), rc, "cannot create the table");
    }
    sqlite3_db_config(attempt.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    attempt.status = Attempt::kOk;
    return attempt;
}

// Moves the damaged file and its companions aside under one new name, so the
// fresh database cannot pick up a stale WAL and the old data stays together.
bool moveAside(const fs::path& file, const fs::path& aside, std::string& error) {
    if (::rename(file.c_str(), aside.c_str()) != 0) {
        error = "cannot rename " + quoted(file) + " to " + quoted(aside) + ": " + errnoText(errno);
        return false;
    }
    for (const Companion& companion : kCompanions) {
        fs::path from = withSuffix(file, companion.suffix);
        fs::path to = withSuffix(aside, companion.suffix);
        if (::rename(from.c_str(), to.c_str()) != 0 && errno != ENOENT) {
            error = "cannot rename " + quoted(from) + " to " + quoted(to) + ": " + errnoText(errno);
            return false;
        }
    }
    return true;
}

std::unique_ptr<SqlitePrefStore> failOpen(std::string* message, const fs::path& file,
                                          const std::string& reason) {
    if (message != nullptr) {
        *message = "prefs: cannot open preferences file " + quoted(file) + ": " + reason;
    }
    return nullptr;
}

void finalizeAll(const std::vector<sqlite3_stmt*>& statements) {
    for (sqlite3_stmt* statement : statements) sqlite3_finalize(statement);
}

}  // namespace

std::unique_ptr<SqlitePrefStore> SqlitePrefStore::open(const fs::path& file, std::string* message) {
    if (message != nullptr) message->clear();
    std::string error;
    if (!makeDirectories(file.parent_path(), error)) return failOpen(message, file, error);

    Attempt attempt = openDatabase(file);
    std::string notice;
    if (attempt.status == Attempt::kDamaged) {
        const std::string damage = attempt.reason;
        fs::path aside = damagedPathFor(file, std::time(nullptr));
        if (!moveAside(file, aside, error)) {
            return failOpen(message, file, "it is damaged (" + damage + ") and " + error);
        }
        attempt = openDatabase(file);
        if (attempt.status != Attempt::kOk) {
            return failOpen(message, file,
                            "the damaged file was moved to " + quoted(aside) +
                                " but a new one could not be created: " + attempt.reason);
        }
        notice = "prefs: the preferences file " + quoted(file) + " was damaged (" + damage +
                 "). It was moved to " + quoted(aside) +
                 " and a new, empty preferences file was created.";
    }
    if (attempt.status != Attempt::kOk) return failOpen(message, file, attempt.reason);

    Statements statements;
    struct {
        sqlite3_stmt** target;
        const char* sql;
    } const toPrepare[] = {
        {&statements.select, "SELECT kind, value FROM prefs WHERE key = ?1"},
        {&statements.upsert,
         "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
         "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&statements.remove, "DELETE FROM prefs WHERE key = ?1"},
        {&statements.removeAll, "DELETE FROM prefs"},
        {&statements.keys, "SELECT key FROM prefs ORDER BY key"},
    };
    for (const auto& entry : toPrepare) {
        if (sqlite3_prepare_v3(attempt.db, entry.sql, -1, SQLITE_PREPARE_PERSISTENT, entry.target,
                               nullptr) != SQLITE_OK) {
            std::string reason = "cannot prepare statements: " + dbError(attempt.db);
            finalizeAll({statements.select, statements.upsert, statements.remove,
                         statements.removeAll, statements.keys});
            sqlite3_close_v2(attempt.db);
            return failOpen(message, file, reason);
        }
    }

    if (message != nullptr) *message = notice;
    return std::unique_ptr<SqlitePrefStore>(new SqlitePrefStore(file, attempt.db, statements));
}

SqlitePrefStore::SqlitePrefStore(fs::path path, sqlite3* db, Statements statements)
    : onError([](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }),
      path_(std::move(path)),
      db_(db),
      statements_(statements) {}

SqlitePrefStore::~SqlitePrefStore() {
    finalizeAll({statements_.select, statements_.upsert, statements_.remove, statements_.removeAll,
                 statements_.keys});
    sqlite3_close_v2(db_);
}

fs::path SqlitePrefStore::damagedPathFor(const fs::path& file, std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = file.string() + ".damaged-" + stamp;
    fs::path candidate = base;
    for (int n = 1; pathExists(candidate); ++n) candidate = base + "-" + std::to_string(n);
    return candidate;
}

std::optional<PrefValue> SqlitePrefStore::load(const std::string& key) const {
    sqlite3_stmt* stmt = statements_.select;
    std::optional<PrefValue> result;
    int rc = sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        int type = sqlite3_column_type(stmt, 1);
        switch (sqlite3_column_int(stmt, 0)) {
            case kKindInt:
                if (type == SQLITE_INTEGER) {
                    sqlite3_int64 v = sqlite3_column_int64(stmt, 1);
                    if (v >= std::numeric_limits<int>::min() &&
                        v <= std::numeric_limits<int>::max()) {
                        result = static_cast<int>(v);
                    }
                }
                break;
            case kKindFloat:
                // SQLite stores NaN as NULL.
                if (type == SQLITE_NULL) {
                    result = std::numeric_limits<float>::quiet_NaN();
                } else if (type == SQLITE_FLOAT || type == SQLITE_INTEGER) {
                    result = static_cast<float>(sqlite3_column_double(stmt, 1));
                }
                break;
            case kKindString:
                if (type == SQLITE_TEXT) {
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
                    int bytes = sqlite3_column_bytes(stmt, 1);
                    result = std::string(text != nullptr ? text : "", static_cast<size_t>(bytes));
                }
                break;
            default:
                break;
        }
    } else if (rc != SQLITE_DONE) {
        std::string line =
            "prefs: could not read key \"" + key + "\" from " + quoted(path_) + ": " + dbError(db_);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        report(line);
        return std::nullopt;
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return result;
}

void SqlitePrefStore::store(const std::string& key, const PrefValue& value) {
    sqlite3_stmt* stmt = statements_.upsert;
    int rc = sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(stmt, 2, static_cast<int>(value.index()));
    if (rc == SQLITE_OK) {
        if (const int* i = std::get_if<int>(&value)) {
            rc = sqlite3_bind_int(stmt, 3, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            rc = sqlite3_bind_double(stmt, 3, *f);
        } else {
            const auto& s = std::get<std::string>(value);
            rc = sqlite3_bind_text64(stmt, 3, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
    }
    runWrite(stmt, rc, "write key", &key);
}

void SqlitePrefStore::remove(const std::string& key) {
    sqlite3_stmt* stmt = statements_.remove;
    int rc = sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    runWrite(stmt, rc, "delete key", &key);
}

void SqlitePrefStore::removeAll() {
    runWrite(statements_.removeAll, SQLITE_OK, "delete all keys", nullptr);
}

void SqlitePrefStore::runWrite(sqlite3_stmt* statement, int bindResult, const char* action,
                               const std::string* key) const {
    // A failed bind (e.g. a value over SQLite's size limit) has no message on
    // the connection, so describe it by its code.
    int rc = bindResult == SQLITE_OK ? sqlite3_step(statement) : bindResult;
    std::string line;
    if (rc != SQLITE_DONE) {
        line = std::string("prefs: could not ") + action;
        if (key != nullptr) line += " \"" + *key + "\"";
        line += " in " + quoted(path_) + ": " +
                (bindResult == SQLITE_OK ? dbError(db_) : std::string(sqlite3_errstr(rc)));
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (!line.empty()) report(line);
}

std::vector<std::string> SqlitePrefStore::keys() const {
    std::vector<std::string> out;
    sqlite3_stmt* stmt = statements_.keys;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        out.emplace_back(text != nullptr ? text : "",
                         static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
    }
    if (rc != SQLITE_DONE) {
        report("prefs: could not list the keys of " + quoted(path_) + ": " + dbError(db_));
    }
    sqlite3_reset(stmt);
    return out;
}

void SqlitePrefStore::report(const std::string& line) const {
    if (onError) {
        onError(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

}  // namespace engine
