#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/prefs/PrefStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Preferences in a single SQLite file.
//
// Every set/delete is one autocommitted statement, so a call that returns has
// committed. The database runs in WAL mode with synchronous=NORMAL: a commit
// survives the process being killed at any point, but a power loss or OS crash
// may drop the last few commits (they reach the disk at the next checkpoint).
//
// Reads always query the database, so two stores on the same file (or another
// process) never see stale values.
//
// The file and its -wal/-shm companions are private to the user (0600) since
// they hold the player's progress.
class SqlitePrefStore final : public PrefStore {
  public:
    // Opens or creates the store at `file`, creating missing parent
    // directories with mode 0700.
    //
    // A file that is not a usable preferences database (not SQLite, failed
    // integrity check, unexpected tables) is never deleted: it is renamed to
    // "<name>.damaged-<YYYYmmdd-HHMMSS>[-N]" together with its companions and a
    // fresh store is created. *message then says what happened and should be
    // shown to the player; it is cleared when nothing noteworthy happened.
    //
    // Returns nullptr, with the reason in *message, if no usable store can be
    // made (e.g. unwritable directory). Other errors, such as a lock held by
    // another process, also fail rather than touch the file. `message` may be
    // null.
    static std::unique_ptr<SqlitePrefStore> open(const std::filesystem::path& file,
                                                 std::string* message);

    ~SqlitePrefStore() override;
    SqlitePrefStore(const SqlitePrefStore&) = delete;
    SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Receives a line starting with "prefs: " for every failed read or write
    // (disk full, busy, read-only, ...), naming the key and the SQLite error.
    // Defaults to printing on stderr; if cleared, stderr is used as well so a
    // failed write is never silent.
    std::function<void(const std::string&)> onError;

    // Where a damaged `file` is moved at time `when`: the first of
    // "<file>.damaged-<stamp>", "<file>.damaged-<stamp>-1", ... that does not
    // exist yet. The stamp is local time.
    static std::filesystem::path damagedPathFor(const std::filesystem::path& file,
                                                std::time_t when);

    // The raw connection, so tests can provoke failures (e.g. query_only).
    sqlite3* connectionForTesting() const { return db_; }

  protected:
    std::optional<PrefValue> load(const std::string& key) const override;
    void store(const std::string& key, const PrefValue& value) override;
    void remove(const std::string& key) override;
    void removeAll() override;
    std::vector<std::string> keys() const override;

  private:
    struct Statements {
        sqlite3_stmt* select = nullptr;
        sqlite3_stmt* upsert = nullptr;
        sqlite3_stmt* remove = nullptr;
        sqlite3_stmt* removeAll = nullptr;
        sqlite3_stmt* keys = nullptr;
    };

    SqlitePrefStore(std::filesystem::path path, sqlite3* db, Statements statements);

    // Steps a bound write statement (unless binding failed), reports any
    // failure, and leaves the statement reset with no bindings.
    void runWrite(sqlite3_stmt* statement, int bindResult, const char* action,
                  const std::string* key) const;
    void report(const std::string& line) const;

    std::filesystem::path path_;
    sqlite3* db_;
    Statements statements_;
};

}  // namespace engine
