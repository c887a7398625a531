// Behaviour of the SQLite store alone: persistence, permissions, recovery
// from damaged files, error reporting and durability against a killed process.
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "PrefsTestSupport.h"
#include "platform/prefs/SqlitePrefStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::fileMode;
using testing::readFile;
using testing::TempDir;
using testing::writeFile;

// Gives each test a directory and a store path of its own. Problems while opening come back
// through the message, and problems in later writes are collected in errors_, so a test can check
// the two separately.
class SqlitePrefStoreTest : public ::testing::Test {
  protected:
    // umask 0 so a file or directory left to default permissions would show
    // up as world-accessible rather than being masked to look right.
    void SetUp() override { oldMask_ = ::umask(0); }
    // The umask belongs to the whole process, so it has to be put back for the tests that follow.
    void TearDown() override { ::umask(oldMask_); }

    // Uses file_ as it is at the time of the call, so a test may point it elsewhere first. The
    // store's handler refers to this fixture, so the store must not outlive the test.
    std::unique_ptr<SqlitePrefStore> open(std::string* message = nullptr) {
        std::string local;
        auto store = SqlitePrefStore::open(file_, message != nullptr ? message : &local);
        if (store) store->onError = [this](const std::string& line) { errors_.push_back(line); };
        return store;
    }

    // Main files moved aside next to the store (companions not listed).
    std::vector<fs::path> damagedFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir_.path())) {
            const std::string name = entry.path().filename().string();
            // The companions of a moved file carry the same ".damaged-" part, so they are filtered
            // by their ending. One damaged set therefore counts as one file.
            if (name.find(".damaged-") != std::string::npos && !name.ends_with("-wal") &&
                !name.ends_with("-shm")) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    // Must stay above file_, whose initial value is built from this directory's path.
    TempDir dir_;
    fs::path file_ = dir_.path() / "prefs.sqlite";
    std::vector<std::string> errors_;
    mode_t oldMask_ = 0;
};

// Runs SQL on `file` through a separate connection, to build test fixtures.
void execSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << error;
    // SQLite allocates the error text itself, so it must be released with sqlite3_free. Passing
    // null is allowed.
    sqlite3_free(error);
    sqlite3_close(db);
}

TEST_F(SqlitePrefStoreTest, ValuesSurviveCloseAndReopen) {
    // Far longer than one database page, so the value has to be stored across several.
    const std::string longText(100000, 'q');
    {
        // The block closes the first store, so the values below can only come from the file.
        auto store = open();
        ASSERT_NE(store, nullptr);
        store->setInt("coins", 1250);
        store->setFloat("volume", -0.0f);
        store->setFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store->setString("name", "a'b\"c; DROP TABLE prefs");
        store->setString("long", longText);
        store->setInt("deleted", 1);
        store->deleteKey("deleted");
    }
    std::string message;
    auto store = open(&message);
    ASSERT_NE(store, nullptr);
    // An empty message means that the store opened without having to repair or replace anything.
    EXPECT_EQ(message, "");
    EXPECT_EQ(store->getInt("coins"), 1250);
    EXPECT_EQ(store->getFloat("volume", 1.0f), 0.0f);
    // The comparison above cannot tell -0.0 from 0.0, so the sign is checked separately.
    EXPECT_TRUE(std::signbit(store->getFloat("volume", 1.0f)));
    EXPECT_TRUE(std::isnan(store->getFloat("nan", 1.0f)));
    EXPECT_EQ(store->getString("name"), "a'b\"c; DROP TABLE prefs");
    EXPECT_EQ(store->getString("long"), longText);
    EXPECT_FALSE(store->hasKey("deleted"));
    EXPECT_TRUE(errors_.empty());
    EXPECT_TRUE(damagedFiles().empty());
}

TEST_F(SqlitePrefStoreTest, ReadsSeeWritesFromAnotherStoreOnTheSameFile) {
    auto a = open();
    auto b = open();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // This miss comes before the other store's write on purpose: a store that remembered it would
    // fail the next read.
    EXPECT_EQ(b->getInt("coins", -1), -1);
    a->setInt("coins", 5);
    EXPECT_EQ(b->getInt("coins", -1), 5);
    b->setString("coins", "five");
    EXPECT_EQ(a->getInt("coins", -1), -1);
    EXPECT_EQ(a->getString("coins"), "five");
    b->deleteAll();
    EXPECT_FALSE(a->hasKey("coins"));
}

TEST_F(SqlitePrefStoreTest, CreatesPrivateDirectoriesAndFiles) {
    // Neither "a" nor "b" exists yet, so opening has to create both levels, each with private
    // permissions.
    file_ = dir_.path() / "a" / "b" / "prefs.sqlite";
    auto store = open();
    ASSERT_NE(store, nullptr);
    store->setInt("coins", 1);

    EXPECT_EQ(fileMode(dir_.path() / "a"), 0700);
    EXPECT_EQ(fileMode(dir_.path() / "a" / "b"), 0700);
    EXPECT_EQ(fileMode(file_), 0600);
    // WAL companions exist while the store is open and hold the same data.
    EXPECT_EQ(fileMode(file_.string() + "-wal"), 0600);
    EXPECT_EQ(fileMode(file_.string() + "-shm"), 0600);
}

TEST_F(SqlitePrefStoreTest, TightensAWorldReadableExistingFile) {
    {
        auto store = open();
        ASSERT_NE(store, nullptr);
        store->setInt("coins", 42);
    }
    // Done while no store is open, so the next open finds a file that others can read and must
    // tighten it without calling it damaged.
    ASSERT_EQ(::chmod(file_.c_str(), 0644), 0);

    std::string message;
    auto store = open(&message);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(message, "");
    EXPECT_EQ(fileMode(file_), 0600);
    EXPECT_EQ(store->getInt("coins"), 42);
    store->setInt("coins", 43);
    EXPECT_EQ(fileMode(file_.string() + "-wal"), 0600);
}

TEST_F(SqlitePrefStoreTest, AnEmptyExistingFileBecomesAFreshStore) {
    // SQLite treats a file of length zero as a new, empty database, so this is not damage and
    // nothing may be moved aside.
    writeFile(file_, "");
    std::string message;
    auto store = open(&message);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(message, "");
    EXPECT_TRUE(damagedFiles().empty());
    store->setInt("coins", 1);
    EXPECT_EQ(store->getInt("coins"), 1);
}

// Builds a real store holding enough data to span many pages.
void writeManyKeys(const fs::path& file) {
    // The store closes when this function returns, which brings the data from the write-ahead log
    // into the main file. The damage done afterwards therefore hits real data.
    auto store = SqlitePrefStore::open(file, nullptr);
    ASSERT_NE(store, nullptr);
    // 400 values of 200 bytes make about 80 kB, or some twenty pages of 4096 bytes.
    for (int i = 0; i < 400; ++i) {
        store->setString("key" + std::to_string(i),
                         std::string(200, static_cast<char>('a' + i % 26)));
    }
}

struct DamageCase {
    const char* name;
    // Called with the store's path before anything exists there, and must leave a file behind.
    std::function<void(const fs::path&)> damage;
};

// Covers damage at several depths: no database at all, a database with parts missing or
// overwritten, and two sound SQLite files whose tables are not the store's. The last two pass as
// valid databases, so only a look at their tables can tell.
const DamageCase kDamageCases[] = {
    {"Garbage",
     [](const fs::path& f) { writeFile(f, "this is not a database, just some text\n"); }},
    {"Truncated",
     [](const fs::path& f) {
         writeManyKeys(f);
         // The header survives but refers to pages that are no longer there.
         fs::resize_file(f, fs::file_size(f) / 2);
     }},
    {"CorruptedPages",
     [](const fs::path& f) {
         writeManyKeys(f);
         std::string bytes = readFile(f);
         ASSERT_GT(bytes.size(), 3 * 4096u);
         // Overwrites bytes 4096 to 12287, the second and third pages at a page size of 4096. The
         // first page keeps its valid header, so the file still looks like a database at first
         // sight. The size check above keeps the loop within the bytes read.
         for (size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
         writeFile(f, bytes);
     }},
    {"ForeignTables",
     [](const fs::path& f) { execSql(f, "CREATE TABLE scores (player TEXT, points INT)"); }},
    {"WrongColumns",
     [](const fs::path& f) { execSql(f, "CREATE TABLE prefs (key TEXT PRIMARY KEY, value)"); }},
};

void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

class DamagedFileTest : public SqlitePrefStoreTest,
                        public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedFileTest, IsMovedAsideAndReplacedByAFreshStore) {
    GetParam().damage(file_);
    // A failed ASSERT inside the damage function only leaves that function, so the test has to
    // stop here by itself.
    if (HasFatalFailure()) return;
    // Read after the damage is done, as the reference for the untouched copy checked below.
    const std::string original = readFile(file_);

    std::string message;
    auto store = open(&message);
    ASSERT_NE(store, nullptr) << message;

    auto aside = damagedFiles();
    ASSERT_EQ(aside.size(), 1u);
    // The message has to name both the store's path and the new place of the old file, so that it
    // can be found again.
    EXPECT_NE(message.find(file_.string()), std::string::npos) << message;
    EXPECT_NE(message.find(aside[0].string()), std::string::npos) << message;
    EXPECT_EQ(readFile(aside[0]), original) << "the damaged file must be kept untouched";

    EXPECT_EQ(fileMode(file_), 0600);
    // The replacement starts empty. Nothing is salvaged from the damaged file, even where many of
    // its keys were still intact.
    EXPECT_FALSE(store->hasKey("key1"));
    store->setInt("coins", 7);
    // Closes the store before opening it again. The second open must be silent, which shows that
    // the replacement is a sound store and is not moved aside in turn.
    store.reset();
    std::string again;
    store = open(&again);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(again, "");
    EXPECT_EQ(store->getInt("coins"), 7);
    EXPECT_TRUE(errors_.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedFileTest, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlitePrefStoreTest, CompanionsOfADamagedFileMoveWithIt) {
    writeFile(file_, "garbage");
    writeFile(file_.string() + "-wal", "old wal");
    writeFile(file_.string() + "-shm", "old shm");

    auto store = open();
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(damagedFiles().size(), 1u);
    const fs::path main = damagedFiles()[0];
    EXPECT_EQ(readFile(main), "garbage");
    // The WAL may hold the only copy of recent data, so it must be kept as is.
    // The -shm is only an index that SQLite rebuilds; it just has to move.
    EXPECT_EQ(readFile(main.string() + "-wal"), "old wal");
    EXPECT_TRUE(fs::exists(main.string() + "-shm"));

    // The fresh store did not pick up the old WAL.
    EXPECT_FALSE(store->hasKey("coins"));
    store->setInt("coins", 3);
    EXPECT_EQ(store->getInt("coins"), 3);
}

TEST_F(SqlitePrefStoreTest, DamagedNameNeverReusesAnExistingFile) {
    // A fixed time makes every call start from the same name, so only the files already present
    // can change the result.
    const std::time_t when = 1700000000;
    const fs::path first = SqlitePrefStore::damagedPathFor(file_, when);
    EXPECT_TRUE(first.filename().string().starts_with("prefs.sqlite.damaged-"));
    // YYYYmmdd-HHMMSS
    EXPECT_EQ(first.filename().string().size(), std::string("prefs.sqlite.damaged-").size() + 15);

    // The function looks at what exists on disk. Once a file takes the plain name the next call
    // adds "-1", and once that is taken too it adds "-2", so an earlier damaged copy is never
    // overwritten.
    writeFile(first, "1");
    const fs::path second = SqlitePrefStore::damagedPathFor(file_, when);
    EXPECT_EQ(second.string(), first.string() + "-1");
    writeFile(second, "2");
    EXPECT_EQ(SqlitePrefStore::damagedPathFor(file_, when).string(), first.string() + "-2");
}

TEST_F(SqlitePrefStoreTest, ALockedFileIsAnErrorNotDamage) {
    {
        auto store = open();
        ASSERT_NE(store, nullptr);
        store->setInt("coins", 9);
    }
    // Another process holding the database exclusively must not make us
    // throw the player's progress aside.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    // The locking mode is needed as well as the transaction. In write-ahead log mode BEGIN
    // EXCLUSIVE alone would still let other connections read.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);

    std::string message;
    // Opening must fail with a message instead of treating the busy file as broken and starting an
    // empty store.
    EXPECT_EQ(open(&message), nullptr);
    EXPECT_NE(message.find(file_.string()), std::string::npos) << message;
    EXPECT_TRUE(damagedFiles().empty());

    // In exclusive locking mode the lock outlasts the commit, so only closing the connection frees
    // the file for the open below.
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    auto store = open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getInt("coins"), 9);
}

TEST_F(SqlitePrefStoreTest, ReportsWhenNoStoreCanBeCreated) {
    writeFile(dir_.path() / "plainfile", "x");
    fs::create_directory(dir_.path() / "adir");
    const fs::path cases[] = {
        dir_.path() / "plainfile" / "sub" / "prefs.sqlite",  // parent is a file
        dir_.path() / "adir",                                // path is a directory
    };
    for (const auto& path : cases) {
        SCOPED_TRACE(path.string());
        std::string message;
        EXPECT_EQ(SqlitePrefStore::open(path, &message), nullptr);
        // Checks for the parent path because it is part of the message in both cases, whether the
        // error names the directory or the full path.
        EXPECT_NE(message.find(path.parent_path().string()), std::string::npos) << message;
    }
    EXPECT_EQ(readFile(dir_.path() / "plainfile"), "x");
}

// Something other than the store's own files in its place. Links and FIFOs are damage and
// move aside with the set, touching nothing outside the data directory; a directory in the
// way is named and nothing moves.
struct OddEntryCase {
    const char* name;
    // Added to the store's path to plant the entry, and to the moved file's path to find it again
    // afterwards.
    const char* suffix;  // the path planted: the store itself or a companion
    enum What { kLinkToFile, kDanglingLink, kFifo, kDirectory } what;
    const char* message;  // what the open's message must say
};

const OddEntryCase kOddEntries[] = {
    {"StoreIsALinkToAFileElsewhere", "", OddEntryCase::kLinkToFile, "symbolic link"},
    {"StoreIsADanglingLink", "", OddEntryCase::kDanglingLink, "symbolic link"},
    {"WalIsALinkToAFileElsewhere", "-wal", OddEntryCase::kLinkToFile, "symbolic link"},
    {"ShmIsAFifo", "-shm", OddEntryCase::kFifo, "not a regular file"},
    {"WalIsADirectory", "-wal", OddEntryCase::kDirectory,
     "is a directory where the store keeps its write-ahead log"},
};

void PrintTo(const OddEntryCase& c, std::ostream* os) {
    *os << c.name;
}

class OddEntryTest : public SqlitePrefStoreTest,
                     public ::testing::WithParamInterface<OddEntryCase> {};

TEST_P(OddEntryTest, NeverTouchesAnythingOutsideTheDataDirectory) {
    const OddEntryCase& c = GetParam();
    {
        // Leaves a good store with a known value behind, so that the directory case can later
        // prove that nothing was lost.
        auto store = open();
        ASSERT_NE(store, nullptr);
        store->setInt("coins", 5);
    }
    // A second temporary directory, so that the link targets really lie outside the data
    // directory.
    TempDir elsewhere;
    const fs::path outside = elsewhere.path() / "other-file";
    // Content and mode are both recorded. The 0644 set next differs from the store's own 0600, so
    // a change of permissions that followed the link would show.
    writeFile(outside, "someone else's data");
    ::chmod(outside.c_str(), 0644);
    const fs::path planted = file_.string() + c.suffix;
    // Clears the place for the planted entry. A companion that is already gone is no error here.
    fs::remove(planted);
    switch (c.what) {
        case OddEntryCase::kLinkToFile:
            fs::create_symlink(outside, planted);
            break;
        case OddEntryCase::kDanglingLink:
            // The target does not exist. Creating the database through this link would make it
            // appear, which the check for "not-there" below would catch.
            fs::create_symlink(elsewhere.path() / "not-there", planted);
            break;
        case OddEntryCase::kFifo:
            // Opening a FIFO for reading normally waits for a writer, so a store that opened it
            // without looking at its type first could hang.
            ASSERT_EQ(::mkfifo(planted.c_str(), 0600), 0);
            break;
        case OddEntryCase::kDirectory:
            fs::create_directory(planted);
            break;
    }

    std::string message;
    auto store = open(&message);
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
    EXPECT_NE(message.find(planted.string()), std::string::npos) << message;
    EXPECT_EQ(readFile(outside), "someone else's data");
    EXPECT_EQ(fileMode(outside), 0644);
    EXPECT_FALSE(fs::exists(elsewhere.path() / "not-there"));
    // A directory is not moved aside. Opening is refused, and once the directory is gone the old
    // value must still be readable.
    if (c.what == OddEntryCase::kDirectory) {
        EXPECT_EQ(store, nullptr);
        EXPECT_TRUE(damagedFiles().empty());
        fs::remove(planted);
        store = open();
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->getInt("coins"), 5) << "the store was left as it was";
        return;
    }
    ASSERT_NE(store, nullptr) << message;
    ASSERT_EQ(damagedFiles().size(), 1u);
    const fs::path aside = damagedFiles()[0];
    EXPECT_NE(message.find(aside.string()), std::string::npos) << message;
    // The set moved together, the planted entry as it was.
    const fs::path movedEntry = aside.string() + c.suffix;
    // symlink_status looks at the entry itself. Following a link would report the type of its
    // target, or nothing for a dangling one.
    EXPECT_EQ(fs::symlink_status(movedEntry).type(),
              c.what == OddEntryCase::kFifo ? fs::file_type::fifo : fs::file_type::symlink);
    EXPECT_EQ(fs::symlink_status(file_).type(), fs::file_type::regular);
    EXPECT_EQ(fileMode(file_), 0600);
    store->setInt("coins", 6);
    EXPECT_EQ(store->getInt("coins"), 6);
    // Checked again after a write, in case the new store still reached the outside file through a
    // link.
    EXPECT_EQ(readFile(outside), "someone else's data");
}

INSTANTIATE_TEST_SUITE_P(Cases, OddEntryTest, ::testing::ValuesIn(kOddEntries),
                         [](const auto& info) { return std::string(info.param.name); });

struct WriteCase {
    const char* name;
    const char* key;  // named in the error; null when the call has no key
    // Run twice by the test, first while writing is blocked and then again once it is allowed.
    std::function<void(PrefStore&)> write;
};

// Each write, once it succeeds, makes getInt("coins") return something other than 10: either 999,
// or the default 0 because the value changed type or is gone.
const WriteCase kWriteCases[] = {
    {"SetInt", "coins", [](PrefStore& s) { s.setInt("coins", 999); }},
    {"SetFloat", "coins", [](PrefStore& s) { s.setFloat("coins", 9.5f); }},
    {"SetString", "coins", [](PrefStore& s) { s.setString("coins", "lots"); }},
    {"DeleteKey", "coins", [](PrefStore& s) { s.deleteKey("coins"); }},
    {"DeleteAll", nullptr, [](PrefStore& s) { s.deleteAll(); }},
};

void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.name;
}

class FailedWriteTest : public SqlitePrefStoreTest,
                        public ::testing::WithParamInterface<WriteCase> {};

TEST_P(FailedWriteTest, IsReportedAndChangesNothing) {
    auto store = open();
    ASSERT_NE(store, nullptr);
    store->setInt("coins", 10);
    ASSERT_TRUE(errors_.empty());
    // Makes every write fail the way a read-only file would, even as root.
    ASSERT_EQ(sqlite3_exec(store->connectionForTesting(), "PRAGMA query_only=1", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);

    GetParam().write(*store);

    // One failed call gives exactly one report, whichever operation it was.
    ASSERT_EQ(errors_.size(), 1u);
    const std::string& line = errors_[0];
    EXPECT_TRUE(line.starts_with("prefs: ")) << line;
    if (GetParam().key != nullptr) {
        EXPECT_NE(line.find(std::string("\"") + GetParam().key + "\""), std::string::npos) << line;
    }
    // Part of SQLite's own error text, so the report must pass on the cause and not just say that
    // a write failed.
    EXPECT_NE(line.find("readonly"), std::string::npos) << line;
    EXPECT_EQ(store->getInt("coins"), 10);

    // The store recovers once writing is possible again.
    ASSERT_EQ(sqlite3_exec(store->connectionForTesting(), "PRAGMA query_only=0", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    // The same write on the same store, without reopening. The error count stays at 1 because this
    // time it goes through.
    GetParam().write(*store);
    EXPECT_EQ(errors_.size(), 1u);
    EXPECT_NE(store->getInt("coins"), 10);
}

INSTANTIATE_TEST_SUITE_P(Writes, FailedWriteTest, ::testing::ValuesIn(kWriteCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlitePrefStoreTest, ClearedErrorHandlerStillReportsOnStderr) {
    auto store = open();
    ASSERT_NE(store, nullptr);
    // Leaves the handler empty. Calling an empty std::function throws, so the store has to check
    // for one and print the line instead.
    store->onError = nullptr;
    sqlite3_exec(store->connectionForTesting(), "PRAGMA query_only=1", nullptr, nullptr, nullptr);
    ::testing::internal::CaptureStderr();
    store->setInt("coins", 1);
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(printed.starts_with("prefs: ")) << printed;
    EXPECT_NE(printed.find("\"coins\""), std::string::npos) << printed;
}

// Reads one int from the pipe; false at end of file.
bool readIndex(int fd, int& index) {
    char* out = reinterpret_cast<char*>(&index);
    size_t got = 0;
    // A pipe read may return fewer bytes than asked for, so the loop goes on until the int is
    // complete. A signal only causes a retry, and a partial int at the end of the pipe is dropped.
    while (got < sizeof index) {
        ssize_t n = ::read(fd, out + got, sizeof index - got);
        if (n == 0) return false;
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        got += static_cast<size_t>(n);
    }
    return true;
}

// Kills a child writing to the store at `file` after 200 completed writes and checks that
// every completed write is there.
void killWriterAndCheck(const fs::path& file) {
    int fds[2];
    // Made before the fork so that both processes share it. The child reports finished writes on
    // one end and the parent reads them on the other.
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves only through _exit, which skips the destructors and the test framework's
    // clean-up. Otherwise it could remove the directory that the parent is still using.
    if (child == 0) {
        ::close(fds[0]);
        // Opened after the fork, because an SQLite connection must not be carried from one process
        // into another.
        auto store = SqlitePrefStore::open(file, nullptr);
        // The exit codes 2, 3 and 4 tell a failed open, a failed write and a failed report apart
        // in the status printed below.
        if (!store) ::_exit(2);
        // A failed write must end the child so it is never reported complete.
        store->onError = [](const std::string&) { ::_exit(3); };
        // Far more rounds than the parent waits for, so the child is still writing when it is
        // killed.
        for (int i = 0; i < 10'000'000; ++i) {
            // The value follows from the index, so the parent can check it without being sent it.
            // It is never -1, the default used when reading back.
            store->setInt("k" + std::to_string(i), i * 3 + 1);
            // Sent only after setInt has returned. This order is what makes a received index mean
            // a completed write.
            if (::write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) ::_exit(4);
        }
        ::_exit(0);
    }
    ::close(fds[1]);

    // The parent has just closed its own copy of the writing end. Without that, reading would
    // never reach the end of the pipe after the child's death, and the second loop below would
    // wait forever.
    std::vector<int> completed;
    int index = 0;
    while (completed.size() < 200 && readIndex(fds[0], index)) completed.push_back(index);
    ::kill(child, SIGKILL);
    // Writes reported between our last read and the kill count too.
    while (readIndex(fds[0], index)) completed.push_back(index);
    ::close(fds[0]);
    int status = 0;
    // Collects the child, so it is certainly gone before the store is opened again.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child that ended by itself was not interrupted while writing, so the run would prove
    // nothing about being killed.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "child ended on its own, status " << status;
    ASSERT_GE(completed.size(), 200u);

    std::string message;
    auto store = SqlitePrefStore::open(file, &message);
    ASSERT_NE(store, nullptr) << message;
    // The log left behind by a killed writer is normal and must not be reported as damage.
    EXPECT_EQ(message, "");
    // Only reported writes are checked. The child may have finished one more without reporting it,
    // and that one may be there or not.
    for (int i : completed) {
        ASSERT_EQ(store->getInt("k" + std::to_string(i), -1), i * 3 + 1) << "lost write " << i;
    }
}

TEST_F(SqlitePrefStoreTest, CompletedWritesSurviveTheProcessBeingKilled) {
    killWriterAndCheck(file_);
}

// A data directory reached through a link (a linked home, say) is the player's choice and
// works; only a link in the store's own place is refused.
TEST_F(SqlitePrefStoreTest, CompletedWritesSurviveTheKillThroughALinkedDataDirectory) {
    fs::create_directory(dir_.path() / "real");
    fs::create_directory_symlink(dir_.path() / "real", dir_.path() / "linked");
    killWriterAndCheck(dir_.path() / "linked" / "prefs.sqlite");
    // The path without the link must hold a regular file, which shows that the store was created
    // in the real directory behind it.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir_.path() / "real" / "prefs.sqlite")));
}

}  // namespace
}  // namespace engine
