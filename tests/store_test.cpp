// Saved progress: the key-value store, in memory and in SQLite, and what happens to a
// store file that cannot be used.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <climits>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include "store/memory_store.h"
#include "platform/float_text.h"
#include "runtime/shown_text.h"
#include "small_disk.h"
#include "store/sqlite_store.h"
#include "support.h"

namespace sip::test {
namespace {

namespace fs = std::filesystem;

// ---- both stores behave alike ---------------------------------------------------------------

struct StoreKind {
    // Also the suffix of the generated test name, so it may hold only letters, digits and
    // underscores, and must differ between the kinds.
    const char* name;
    // Makes the store to test. The folder and the error stream must outlive it; the memory store
    // uses neither.
    std::function<std::unique_ptr<KeyValueStore>(const TempDir&, std::ostream&)> open;
};
void PrintTo(const StoreKind& k, std::ostream* os) { *os << k.name; }

// Runs each test below once for every kind of store, so the two cannot drift apart in what callers
// see.
class EveryStore : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        store = GetParam().open(dir, errors);
        // A fatal failure here keeps the test body from running on a null store.
        ASSERT_NE(store, nullptr);
    }
    // Members are destroyed in reverse order: the store goes first, while the stream it may still
    // report to and the folder of its file exist.
    TempDir dir;
    std::ostringstream errors;
    std::unique_ptr<KeyValueStore> store;
};

TEST_P(EveryStore, ReadsBackWhatWasWritten) {
    store->setInt("level", 3);
    // The two ends of the int range, which narrower or unsigned storage would not give back.
    store->setInt("ActiveLevel", INT_MIN);
    store->setInt("rate", INT_MAX);
    store->setFloat("MangoJuice", 1.171087f);
    store->setFloat("CarrotJuice", -0.1550264f);
    EXPECT_EQ(store->getInt("level", 0), 3);
    EXPECT_EQ(store->getInt("ActiveLevel", 0), INT_MIN);
    EXPECT_EQ(store->getInt("rate", 0), INT_MAX);
    // Compared with plain equality on purpose: a value rounded on its way through the store must
    // fail.
    EXPECT_EQ(store->getFloat("MangoJuice", 0), 1.171087f) << "exactly the float written";
    EXPECT_EQ(store->getFloat("CarrotJuice", 0), -0.1550264f);
    store->setInt("level", 4);
    EXPECT_EQ(store->getInt("level", 0), 4) << "a write is visible to the next read";
    EXPECT_TRUE(errors.str().empty()) << errors.str();
}

TEST_P(EveryStore, AnAbsentKeyOrOneOfTheOtherKindReadsAsTheFallback) {
    store->setInt("level", 3);
    store->setFloat("MilkJuice", 2.5f);
    EXPECT_EQ(store->getInt("Privacy", 7), 7);
    EXPECT_EQ(store->getFloat("Privacy", 0.5f), 0.5f);
    EXPECT_EQ(store->getFloat("level", -1), -1) << "an integer key read as a float";
    EXPECT_EQ(store->getInt("MilkJuice", -1), -1) << "a float key read as an integer";
    EXPECT_EQ(store->getInt("Level", -1), -1) << "keys are case-sensitive";
    // One key holds one value: writing a float replaces the integer instead of standing beside it,
    // and the integer read then gives its fallback.
    store->setFloat("level", 9.5f);
    EXPECT_EQ(store->getInt("level", -1), -1) << "a key holds the kind last written";
    EXPECT_EQ(store->getFloat("level", 0), 9.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Store, EveryStore,
    ::testing::Values(StoreKind{"memory", [](const TempDir&, std::ostream&) -> std::unique_ptr<KeyValueStore> {
                                    return std::make_unique<MemoryStore>();
                                }},
                      StoreKind{"sqlite", [](const TempDir& d, std::ostream& errors) -> std::unique_ptr<KeyValueStore> {
                                    return SqliteStore::open(d / "progress.db", errors);
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the SQLite file ------------------------------------------------------------------------

class SqliteFile : public ::testing::Test {
protected:
    // Each call makes a new connection to the same path, and gives null when the store refuses the
    // file. Messages collect in `errors`.
    std::unique_ptr<SqliteStore> open() { return SqliteStore::open(file, errors); }
    // Taking the text also empties the stream, so each call gives only the lines since the last
    // one. A test that skips a call finds the old lines in its next check.
    std::vector<std::string> errorLines() { return splitLines(std::exchange(errors, {}).str()); }
    // Finds the databases moved aside next to the file. Their -wal and -shm companions carry the
    // same prefix and are left out, so one moved store counts as one.
    std::vector<fs::path> setAside() const {
        std::vector<fs::path> found;
        for (const auto& e : fs::directory_iterator(file.parent_path()))
            if (const std::string name = e.path().filename().string();
                name.rfind("progress.db.bad-", 0) == 0 && name.find("-wal") == std::string::npos &&
                name.find("-shm") == std::string::npos)
                found.push_back(e.path());
        return found;
    }
    TempDir dir;
    // The "saves" folder is not made here: opening the store has to do it. `dir` must stay
    // declared above, since this initialiser uses it.
    fs::path file = dir / "saves/progress.db";
    std::ostringstream errors;
};

TEST_F(SqliteFile, ValuesSurviveReopeningAndTheFolderIsMade) {
    {
        // The block ends this store's life, so the file is closed before the second open reads it.
        auto store = open();
        ASSERT_NE(store, nullptr);
        store->setInt("level", 12);
        store->setFloat("CoffeeJuice", 0.25f);
    }
    EXPECT_TRUE(fs::exists(file));
    auto store = open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getInt("level", 0), 12);
    EXPECT_EQ(store->getFloat("CoffeeJuice", 0), 0.25f);
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(SqliteFile, AWriteThatReturnedSurvivesTheProcessBeingKilled) {
    // The child opens its own store after the fork, because an SQLite connection must not be
    // carried across one.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::ostringstream ignored;
        auto store = SqliteStore::open(file, ignored);
        // _exit leaves the child without running the test program's cleanup or flushing output
        // buffers copied from the parent. Codes 3 and 4 tell a failed open from a kill that did
        // not take.
        if (!store) _exit(3);
        store->setInt("level", 7);
        store->setFloat("OrangeJuice", 0.5f);
        kill(getpid(), SIGKILL);  // no destructors, no close, no flush
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Only death by SIGKILL proves that nothing was tidied up after the writes; an ordinary exit,
    // whatever its code, stops the test.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    auto store = open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getInt("level", 0), 7);
    EXPECT_EQ(store->getFloat("OrangeJuice", 0), 0.5f);
}

TEST_F(SqliteFile, ACorruptFileIsMovedAsideWithOneLineAndAFreshStoreWorks) {
    const std::string garbage = "these bytes are not a database, but someone may want them back\n";
    dir.write("saves/progress.db", garbage);
    {
        auto store = open();
        ASSERT_NE(store, nullptr);
        store->setInt("level", 2);
        EXPECT_EQ(store->getInt("level", 0), 2);
    }
    const auto lines = errorLines();
    ASSERT_EQ(lines.size(), 1u);
    const auto aside = setAside();
    ASSERT_EQ(aside.size(), 1u);
    // Comparing inside EXPECT_TRUE keeps a failure from printing the whole file, as it does in the
    // other byte-for-byte checks.
    EXPECT_TRUE(readFile(aside[0]) == garbage) << "moved, not deleted or changed";
    EXPECT_EQ(lines[0], file.string() + ": cannot use saved progress (file is not a database); moved it to " +
                            aside[0].string() + " and started afresh");

    // The first store was closed at the end of its block, so this open reads the fresh file from
    // disk and not the garbage again.
    auto again = open();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getInt("level", 0), 2);
    EXPECT_TRUE(errorLines().empty()) << "the fresh store is fine next time";
}

TEST_F(SqliteFile, ADamagedDatabaseIsMovedAside) {
    {
        auto store = open();
        // Two hundred keys grow the file beyond the 4096 bytes required below, which puts its
        // middle well past the file header.
        for (int i = 0; i < 200; ++i) store->setInt("key" + std::to_string(i), i);
    }
    // Scribble over the middle of the file, past the header.
    std::string bytes = readFile(file);
    ASSERT_GT(bytes.size(), 4096u);
    // Overwrites 512 bytes in place and keeps the length: in a file of 8192 bytes, those from 4096
    // to 4607.
    for (std::size_t i = bytes.size() / 2; i < bytes.size() / 2 + 512; ++i) bytes[i] = '\x5a';
    dir.write("saves/progress.db", bytes);
    // A write-ahead log left here could supply good copies of the damaged pages. += appends to the
    // file name, where / would have named something inside it; a missing log is no error.
    fs::remove(fs::path(file) += "-wal");
    auto store = open();
    ASSERT_NE(store, nullptr);
    for (int i = 0; i < 200; ++i) {
        const std::string key = "key" + std::to_string(i);
        const int value = store->getInt(key, -1);
        // Keys on the damaged part may be lost, but a key that is read must have its own number.
        EXPECT_TRUE(value == i || value == -1) << key << " carried as " << value << ": nothing made up";
    }
    const auto lines = errorLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("moved it to"), std::string::npos) << lines[0];
    EXPECT_EQ(setAside().size(), 1u);
}

// Another copy of the game holds the file: it is left alone and this run does not save.
TEST_F(SqliteFile, AFileLockedByAnotherConnectionIsLeftUntouched) {
    {
        auto store = open();
        store->setInt("level", 5);
    }
    // Read once the store is closed, so that its closing work is already in these bytes.
    const std::string before = readFile(file);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // In write-ahead-log mode BEGIN EXCLUSIVE alone still lets others read; the exclusive locking
    // mode shuts them out too.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);

    EXPECT_EQ(open(), nullptr);
    const auto lines = errorLines();
    ASSERT_EQ(lines.size(), 1u);
    // rfind with position 0 tests for a prefix. SQLite's own wording follows in the brackets and
    // is not pinned down.
    EXPECT_EQ(lines[0].rfind(file.string() + ": saved progress is in use by another copy of the game (", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("this run will not save"), std::string::npos);

    sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
    // Exclusive locking mode holds the lock past COMMIT, so only closing frees the file. The bytes
    // are read after that, since closing any descriptor of a file drops the process's POSIX locks
    // on it.
    sqlite3_close(other);
    EXPECT_TRUE(readFile(file) == before) << "the file changed";
    EXPECT_TRUE(setAside().empty());
    auto store = open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getInt("level", 0), 5);
}

TEST_F(SqliteFile, AnotherProgramsDatabaseIsLeftUntouched) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_CANTOPEN) << "the folder is not there yet";
    // sqlite3_open gives a handle even when it fails, and that handle has to be closed as well.
    sqlite3_close(db);
    fs::create_directories(file.parent_path());
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The table has the game's name but other columns, so finding a table called progress is not
    // enough to accept a file.
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE progress (name TEXT, score REAL); INSERT INTO progress VALUES ('x', 1);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const std::string before = readFile(file);
    EXPECT_EQ(open(), nullptr);
    const auto lines = errorLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], file.string() + ": this file is not the game's saved progress (its progress table has the "
                                        "columns name, score); left it as it is; this run will not save");
    EXPECT_TRUE(readFile(file) == before) << "the file changed";
}

TEST_F(SqliteFile, AFolderThatCannotBeMadeGivesOneLineAndNoStore) {
    // A plain file takes the folder's name, so the folder cannot be made. It may be somebody's
    // data and must stay as it is.
    dir.write("saves", "a file where the folder should be");
    EXPECT_EQ(open(), nullptr);
    const auto lines = errorLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], file.string() + ": cannot create saved progress (unable to open database file: Not a directory); this run will not save");
    EXPECT_EQ(readFile(dir / "saves"), "a file where the folder should be");
}

// What a file of this game's first layout looked like: no layout version yet.
void makeStore(const fs::path& file, const char* sql) {
    // Harmless when the folder exists, so this helper can also run more SQL on a store made
    // earlier.
    fs::create_directories(file.parent_path());
    sqlite3* db = nullptr;
    // In a helper a failed ASSERT returns from the helper only; the calling test goes on.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    // SQLite allocated the message, so SQLite frees it; a null pointer is fine when there was no
    // error.
    sqlite3_free(error);
    sqlite3_close(db);
}

// Sets no user_version, which therefore reads as 0. The value column has no type, so it keeps
// whatever was inserted, even text. WITHOUT ROWID keeps the rows in the key's own b-tree, whose
// leaves Pages looks for.
constexpr const char* kFirstLayout =
    "CREATE TABLE progress (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID;";

// Reads the file's user_version through a read-only connection, so that asking cannot change the
// answer. A version that was never set is 0; -1 means it could not be read.
int layoutVersion(const fs::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &st, nullptr);
    const int version = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
    sqlite3_finalize(st);
    sqlite3_close(db);
    return version;
}

std::vector<std::string> filesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    // A folder is listed in no particular order, so the names are sorted before tests compare
    // them.
    std::sort(names.begin(), names.end());
    return names;
}

// A device or a pipe where the file should be: SQLite would read /dev/null as an empty
// store and "save" into it, and would wait on a pipe for ever.
TEST_F(SqliteFile, SomethingThatIsNoRegularFileIsLeftAlone) {
    fs::create_directories(file.parent_path());
    fs::create_symlink("/dev/null", file);
    EXPECT_EQ(open(), nullptr);
    EXPECT_EQ(errorLines(), std::vector<std::string>{file.string() + ": cannot read saved progress (it is not a regular "
                                                                     "file); left it as it is; this run will not save"});
    // is_symlink looks at the link itself, so this fails if the link was replaced by a real file.
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(filesIn(file.parent_path()), std::vector<std::string>{"progress.db"});
}

TEST_F(SqliteFile, AFileOfAnotherProgramOrOfANewerLayoutIsLeftByteForByte) {
    struct Case {
        const char* what;
        const char* sql;
        // What follows the path in the message. The ending about not saving is the same for every
        // case and is added in the loop.
        const char* line;
    };
    const Case cases[] = {
        {"another program's", "CREATE TABLE contacts (name TEXT, phone TEXT); INSERT INTO contacts VALUES ('Ann', '555');",
         ": this file is not the game's saved progress (it holds the table \"contacts\"); left it as it is"},
        {"ours with a table more",
         "CREATE TABLE progress (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID;"
         "CREATE TABLE notes (text TEXT);",
         ": this file is not the game's saved progress (it holds the table \"notes\"); left it as it is"},
        {"a newer layout",
         "CREATE TABLE progress (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL,"
         " changed INTEGER NOT NULL) WITHOUT ROWID; INSERT INTO progress VALUES ('level', 0, 9, 1);"
         "PRAGMA user_version = 2;",
         ": saved progress is of a newer version of the game (layout 2); left it as it is"},
        // Even a read-only look at a file in write-ahead-log mode makes a -wal and a -shm.
        {"another program's, in write-ahead-log mode",
         "PRAGMA journal_mode=WAL; CREATE TABLE contacts (name TEXT); INSERT INTO contacts VALUES ('Ann');",
         ": this file is not the game's saved progress (it holds the table \"contacts\"); left it as it is"},
        {"a newer layout, in write-ahead-log mode, as a newer build leaves it",
         "PRAGMA journal_mode=WAL;"
         "CREATE TABLE progress (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID;"
         "INSERT INTO progress VALUES ('level', 0, 9); PRAGMA user_version = 3;",
         ": saved progress is of a newer version of the game (layout 3); left it as it is"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so the listing at the end can demand the database and
        // nothing else.
        TempDir folder;
        const fs::path at = folder / "progress.db";
        // The helper has closed its connection by the time it returns; for the write-ahead-log
        // cases that last close folds the log into the file and removes it, so the bytes read next
        // are complete.
        makeStore(at, c.sql);
        const std::string before = readFile(at);
        std::ostringstream lines;
        EXPECT_EQ(SqliteStore::open(at, lines), nullptr);
        EXPECT_EQ(lines.str(), at.string() + c.line + "; this run will not save\n");
        EXPECT_TRUE(readFile(at) == before) << "the file changed";
        EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{"progress.db"}) << "no log, no journal";
    }
}

TEST_F(SqliteFile, AStoreOfTheFirstLayoutIsReadAndGetsItsLayoutVersion) {
    makeStore(file, (std::string(kFirstLayout) + "PRAGMA journal_mode=WAL; INSERT INTO progress VALUES ('level', 0, 6);").c_str());
    // Confirms the starting point: without it, a file already marked would pass the check after
    // opening.
    ASSERT_EQ(layoutVersion(file), 0);
    {
        auto store = open();
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->getInt("level", 0), 6);
    }
    EXPECT_EQ(layoutVersion(file), SqliteStore::kLayoutVersion);
    EXPECT_TRUE(errorLines().empty());
    TempDir fresh;
    std::ostringstream ignored;
    // The returned store is not kept, so it is closed at the end of this statement and the version
    // is read from a finished file.
    SqliteStore::open(fresh / "progress.db", ignored);
    EXPECT_EQ(layoutVersion(fresh / "progress.db"), SqliteStore::kLayoutVersion) << "a new store is marked too";
}

// ---- damage that a quick look misses ---------------------------------------------------------

// The pages of an SQLite file, as the file's header sizes them.
struct Pages {
    std::string bytes;
    // The page size is a big-endian 16-bit number at offset 16 of the header: bytes 0x10 0x00 give
    // 4096. The largest size, 65536, does not fit in 16 bits and is written as 1.
    std::size_t size() const {
        const unsigned raw = (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
        return raw == 1 ? 65536 : raw;
    }
    std::size_t count() const { return bytes.size() / size(); }
    // Page n (from 1) as a b-tree page: its type byte (10 a leaf of an index or of a table
    // without rowids), past the file header on page 1.
    int type(std::size_t n) const { return static_cast<unsigned char>(bytes[(n - 1) * size() + (n == 1 ? 100 : 0)]); }
    // Page numbers in the order of the file, which need not be the order of the keys.
    std::vector<std::size_t> leaves() const {
        std::vector<std::size_t> found;
        for (std::size_t n = 1; n <= count(); ++n)
            if (type(n) == 10) found.push_back(n);
        return found;
    }
    // Pages count from 1: with 4096-byte pages, page 3 starts at byte 8192.
    std::string page(std::size_t n) const { return bytes.substr((n - 1) * size(), size()); }
    // The new page must be exactly size() bytes long, or every page after it shifts.
    void setPage(std::size_t n, const std::string& page) { bytes.replace((n - 1) * size(), size(), page); }
};

// Zero-padding makes the order of the text the order of the numbers: key0009 comes before key0010,
// while key9 would sort after key10. The buffer has room for any int.
std::string keyName(int i) {
    char key[16];
    std::snprintf(key, sizeof key, "key%04d", i);
    return key;
}

// Saved progress of `keys` keys ("key0000" = 0, ...), in this game's layout, whose leaf
// pages `damage` then changes in the file.
void makeDamagedStore(const fs::path& file, int keys, const std::function<void(Pages&)>& damage) {
    // Marked with layout version 1, so the store meets a current file whose only trouble is the
    // damage. One transaction around the inserts spares a commit for each key.
    std::string sql = std::string(kFirstLayout) + "PRAGMA user_version = 1; BEGIN;";
    for (int i = 0; i < keys; ++i)
        sql += "INSERT INTO progress VALUES ('" + keyName(i) + "', 0, " + std::to_string(i) + ");";
    makeStore(file, (sql + "COMMIT;").c_str());
    // The helper has closed the database, so the whole of it is in the file and can be edited as
    // plain bytes.
    Pages pages{readFile(file)};
    damage(pages);
    // The stream is a temporary and closes at the end of the statement, so the damaged file is
    // complete when the next step opens it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << pages.bytes;
}

// What SQLite's checks say of a file: the first line of each.
std::pair<std::string, std::string> checksOf(const fs::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    // Returns the first row, which is "ok" for a sound file, or SQLite's error when the check
    // cannot run at all. The text is copied into a string before the statement is finalized, which
    // would make it invalid.
    const auto first = [db](const char* sql) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        std::string line = sqlite3_step(st) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : sqlite3_errmsg(db);
        sqlite3_finalize(st);
        return line;
    };
    auto checks = std::make_pair(first("PRAGMA quick_check"), first("PRAGMA integrity_check"));
    sqlite3_close(db);
    return checks;
}

// A file whose pages are each well formed but whose keys are out of order passes
// SQLite's quick check; a write through its index then misses the key it rewrites.
TEST_F(SqliteFile, ADamagedIndexIsFoundAtOpenAndWhatItStillHoldsIsCarriedIntoAFreshFile) {
    struct Case {
        const char* what;
        int keys;
        std::function<void(Pages&)> damage;
        // Left empty when nothing is written after the damage; the checks below also use that to
        // choose the value expected for key0010.
        std::function<void(const fs::path&)> thenOlderBuild;  // writes through the damage, as builds before did
        int carried;          // values the fresh file starts with
        bool quickCheckMisses;
    };
    // Exchanges two whole leaf pages. Each stays well formed in itself, but the pages above them
    // now lead to the wrong ranges of keys. The first page is copied before it is overwritten.
    const auto swapFirstLeaves = [](Pages& p) {
        const auto leaves = p.leaves();
        ASSERT_GE(leaves.size(), 2u);
        const std::string first = p.page(leaves[0]);
        p.setPage(leaves[0], p.page(leaves[1]));
        p.setPage(leaves[1], first);
    };
    const Case cases[] = {
        {"index pages written out of order", 400, swapFirstLeaves, {}, 400, true},
        {"index pages out of order, and a key rewritten through them", 400, swapFirstLeaves,
         [](const fs::path& f) {
             // The search for key0010 is led to a leaf with other keys and finds no conflict, so a
             // second row goes in. The file then holds both 10 and 1000 for one key, and the
             // carried value must be 1000.
             makeStore(f, "INSERT INTO progress VALUES ('key0010', 0, 1000)"
                          " ON CONFLICT (key) DO UPDATE SET value = excluded.value;");
         },
         400, true},
        // A page in the middle is lost; the keys before and after it are read.
        {"a page in the middle scribbled over", 2000,
         [](Pages& p) {
             const auto leaves = p.leaves();
             // With five leaves or more, the one at size / 2 is neither the first nor the last: of
             // indexes 0 to 4 it is 2. The checks of the first and last key depend on this.
             ASSERT_GE(leaves.size(), 5u);
             p.setPage(leaves[leaves.size() / 2], std::string(p.size(), '\x5a'));
         },
         {}, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir folder;
        const fs::path at = folder / "progress.db";
        makeDamagedStore(at, c.keys, c.damage);
        if (c.thenOlderBuild) c.thenOlderBuild(at);
        const auto [quick, full] = checksOf(at);
        if (c.quickCheckMisses) {
            EXPECT_EQ(quick, "ok") << "the case must be one the quick check misses";
        }
        // If the full check found nothing wrong, the case would prove nothing about damage.
        ASSERT_NE(full, "ok");
        // Taken after the damage and any write through it, since this is the state that must be
        // found in the file moved aside.
        const std::string damaged = readFile(at);

        std::ostringstream lines;
        int carried = 0;
        {
            auto store = SqliteStore::open(at, lines);
            ASSERT_NE(store, nullptr);
            EXPECT_TRUE(store->saved()) << "what was carried is in the fresh file";
            for (int i = 0; i < c.keys; ++i) {
                const int value = store->getInt(keyName(i), -1);
                // The stored numbers start at 0, so -1 can only mean that the key was not carried.
                if (value == -1) continue;
                ++carried;
                EXPECT_EQ(value, i == 10 && c.thenOlderBuild ? 1000 : i) << keyName(i) << ": the last value written";
            }
            // A case gives -1 when its count depends on how many keys sat on the lost page. The
            // number counted here must still match the one in the message.
            if (c.carried >= 0) {
                EXPECT_EQ(carried, c.carried);
            }
            EXPECT_EQ(store->getInt(keyName(0), -1), 0) << "the first keys are read";
            EXPECT_EQ(store->getInt(keyName(c.keys - 1), -1), c.keys - 1) << "and the last";
            // Written after the values were counted; the reopened store has to give it back in
            // place of the carried 1.
            store->setInt(keyName(1), -5);
        }
        const auto said = splitLines(lines.str());
        ASSERT_EQ(said.size(), 1u) << lines.str();
        std::vector<fs::path> aside;
        for (const auto& e : fs::directory_iterator(folder.path()))
            if (const std::string name = e.path().filename().string(); name.rfind("progress.db.bad-", 0) == 0 &&
                name.find("-wal") == std::string::npos && name.find("-shm") == std::string::npos)
                aside.push_back(e.path());
        ASSERT_EQ(aside.size(), 1u);
        // The reason is whatever SQLite's full check said of this file, passed through shownText
        // as in the message, so the expected line is built from it and not spelled out.
        EXPECT_EQ(said[0], at.string() + ": cannot use saved progress (the database is damaged: " +
                               shownText(full, 120) + "); moved it to " + aside[0].string() +
                               " and started afresh with the " + std::to_string(carried) + " values it still held");
        EXPECT_TRUE(readFile(aside[0]) == damaged) << "nothing was written to the damaged file";
        EXPECT_EQ(checksOf(at).second, "ok") << "the fresh file is whole";

        std::ostringstream again;
        auto store = SqliteStore::open(at, again);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(again.str(), "") << "the fresh file opens without a word";
        EXPECT_EQ(store->getInt(keyName(1), 0), -5) << "a write after the move is kept";
        EXPECT_EQ(store->getInt(keyName(c.keys - 1), -1), c.keys - 1);
    }
}

TEST_F(SqliteFile, AStoredValueBeyondItsRangeIsClampedAndSaidOnce) {
    // Kind 0 is a whole number and kind 1 a float; 5 is neither. The first two values are 2 to the
    // 40th and its negative, far outside an int, and 1e300 is far outside a float.
    makeStore(file, (std::string(kFirstLayout) +
                     "INSERT INTO progress VALUES ('big', 0, 1099511627776), ('small', 0, -1099511627776),"
                     " ('huge', 1, 1e300), ('word', 0, 'seven'), ('half', 0, 2.5), ('odd', 5, 1);")
                        .c_str());
    auto store = open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getInt("big", 0), INT_MAX);
    EXPECT_EQ(store->getInt("small", 0), INT_MIN);
    EXPECT_EQ(store->getFloat("huge", 0), FLT_MAX);
    EXPECT_EQ(store->getInt("word", -1), -1);
    EXPECT_EQ(store->getInt("half", 0), 2);
    EXPECT_EQ(store->getInt("odd", -1), -1);
    const std::string at = file.string() + ": ";
    // The lines come in the order of the keys, not in the order of the inserts or of the reads
    // above: "half" is second here but was read fifth.
    EXPECT_EQ(errorLines(), (std::vector<std::string>{
                                at + "\"big\" holds 1099511627776, beyond a whole number's range; it reads as 2147483647",
                                at + "\"half\" holds 2.5; it reads as 2",
                                at + "\"huge\" holds 1e+300, beyond a float's range; it reads as " +
                                    floatText(FLT_MAX),
                                at + "\"odd\" holds no number the game knows; it reads as absent",
                                at + "\"small\" holds -1099511627776, beyond a whole number's range; it reads as -2147483648",
                                at + "\"word\" holds no number the game knows; it reads as absent",
                            }));
    EXPECT_EQ(store->getInt("big", 0), INT_MAX);
    EXPECT_TRUE(errorLines().empty()) << "said once";
}

// SQLite names a broken schema's object in its message; a name with a line break in it
// must not break the message.
TEST_F(SqliteFile, TheDamagedStoreMessageIsOneLine) {
    // writable_schema allows the stored CREATE TABLE text to be edited. The update cuts it off
    // after the bracket, so the next connection cannot parse the schema and names the table, line
    // break and all.
    makeStore(file, "CREATE TABLE \"a\nb\" (x); PRAGMA writable_schema = ON;"
                    " UPDATE sqlite_schema SET sql = 'CREATE TABLE \"a\nb\" (' WHERE name = 'a\nb';");
    auto store = open();
    ASSERT_NE(store, nullptr);
    const std::string text = std::exchange(errors, {}).str();
    ASSERT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    // The line break in the name appears as the four characters \x0a, which leaves the newline at
    // the end as the only one.
    EXPECT_NE(text.find("cannot use saved progress (malformed database schema (a\\x0ab)"), std::string::npos) << text;
    EXPECT_EQ(setAside().size(), 1u);
}

TEST_F(SqliteFile, AWriteUnderAnotherProgramsLockIsKeptAndSavedLater) {
    auto store = open();
    ASSERT_NE(store, nullptr);
    store->setInt("level", 1);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock without writing anything: others can still read the
    // file but cannot save to it.
    const auto lock = [&] { ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK); };
    const auto unlock = [&] { ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK); };
    lock();
    store->setInt("level", 2);
    store->setFloat("MilkJuice", 1.5f);
    EXPECT_FALSE(store->saved());
    EXPECT_EQ(store->getInt("level", 0), 2) << "the game reads what it wrote";
    // Two writes failed under the lock, but only the first failure is reported.
    EXPECT_EQ(errorLines(), std::vector<std::string>{file.string() + ": cannot save progress (database is locked); "
                                                                     "keeping changes in memory until it can"});
    unlock();
    // A write to another key is what sets off the retry. It takes the held level and MilkJuice
    // with it, as the reopened store shows further down.
    store->setInt("rate", 1);
    EXPECT_TRUE(store->saved());
    EXPECT_EQ(errorLines(), std::vector<std::string>{file.string() + ": saving progress again"});

    // At exit the store tries once more, waiting a little longer.
    lock();
    store->setInt("level", 3);
    unlock();
    // The lock is gone but no further write follows, so only the store's destructor can save level
    // 3.
    store.reset();
    // The write lock is held again while the store opens: it must still open and read what is
    // saved.
    lock();
    store = open();
    unlock();
    ASSERT_NE(store, nullptr) << errors.str();
    EXPECT_EQ(store->getInt("level", 0), 3);
    EXPECT_EQ(store->getFloat("MilkJuice", 0), 1.5f);
    EXPECT_EQ(store->getInt("rate", 0), 1);
    // Drops the messages of the locked stretch, so that the next check sees only its own.
    errorLines();

    // A lock that never goes: the change is lost, and that is said.
    lock();
    store->setInt("level", 4);
    // Destroyed while the lock is still held: the last attempt must give up rather than wait for
    // ever. Its line follows the one that setInt caused.
    store.reset();
    const auto lines = errorLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], file.string() + ": 1 change to saved progress could not be saved");
    unlock();
    sqlite3_close(other);
}

// A child process writes progress and is killed at a random moment, again and again:
// every write it confirmed is there afterwards, and the store always opens cleanly.
TEST_F(SqliteFile, EveryConfirmedWriteSurvivesAKillAtAnyMoment) {
    const char* env = std::getenv("SIPSHOP_KILL_RUNS");
    // Unset, zero, negative or not a number all give the usual 200 runs, since atoi turns plain
    // words into 0.
    const int runs = env && std::atoi(env) > 0 ? std::atoi(env) : 200;
    // The fixed seed repeats the same waits from run to run; the exact point where each kill lands
    // still depends on the machine.
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> writes(0, 4), microseconds(0, 3000);
    int confirmed = 0, leastConfirmed = 0;
    for (int run = 0; run < runs; ++run) {
        int channel[2];
        ASSERT_EQ(pipe(channel), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Each side closes the end of the pipe it does not use; the child only reports.
            close(channel[0]);
            std::ostringstream ignored;
            auto store = SqliteStore::open(file, ignored);
            if (!store) _exit(3);
            // Goes on from the stored level, so the numbers rise across all the runs. The loop has
            // no end of its own: the kill ends it.
            for (int i = store->getInt("level", 0) + 1;; ++i) {
                // The float goes in before the level of the same step. A kill between the two
                // leaves, say, MangoJuice at 8 and level at 7, never the level ahead.
                store->setFloat("MangoJuice", static_cast<float>(i));
                store->setInt("level", i);
                // A number is reported only once saved() says that it and everything before it are
                // stored. Anything else would count as confirmed what was merely held in memory.
                if (store->saved() && write(channel[1], &i, sizeof i) != sizeof i) _exit(4);
            }
        }
        // Without this the parent would itself hold a writing end, and its reads after the child's
        // death would wait for ever instead of seeing the end of the pipe.
        close(channel[1]);
        // Let it confirm a few writes (none: it dies opening the store), then a moment more.
        const int wanted = writes(random);
        // Each read waits until the child reports another level, so the kill comes after at least
        // `wanted` confirmed writes.
        for (int got = 0, i = 0; got < wanted && read(channel[0], &i, sizeof i) == sizeof i; ++got)
            confirmed = std::max(confirmed, i);
        leastConfirmed += wanted;
        usleep(static_cast<useconds_t>(microseconds(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with " << status;
        // Levels reported between the last counted read and the kill are still in the pipe. They
        // were confirmed too, so they are read until the pipe ends.
        for (int i = 0; read(channel[0], &i, sizeof i) == sizeof i;) confirmed = std::max(confirmed, i);
        close(channel[0]);

        auto store = open();
        ASSERT_NE(store, nullptr) << "run " << run;
        ASSERT_TRUE(errors.str().empty()) << "run " << run << ": " << errors.str();
        // The stored level may be higher than the last one reported: the kill can fall after the
        // save but before the report.
        ASSERT_GE(store->getInt("level", 0), confirmed) << "run " << run;
        ASSERT_GE(store->getFloat("MangoJuice", 0), static_cast<float>(store->getInt("level", 0)))
            << "run " << run << ": written before the level";
    }
    // Every counted report raised the level by at least one, so the sum is a lower bound: runs
    // that waited for 2 and then 3 writes must have reached 5. This shows that the runs really
    // wrote.
    EXPECT_GE(confirmed, leastConfirmed);
    EXPECT_TRUE(setAside().empty());
}

// ---- a full disk and a read-only file, for real -------------------------------------------

class SqliteDisk : public ::testing::Test {
protected:
    void SetUp() override {
        // Where no small disk can be set up the tests are skipped, not failed, and `disk` stays
        // null.
        if (const std::string why = SmallDisk::unavailable(); !why.empty()) GTEST_SKIP() << why;
        disk = std::make_unique<SmallDisk>(512 * 1024);
        file = *disk / "progress.db";
        // This store is local to SetUp and closes at its end, so each test starts from a finished
        // file with level 7 in it.
        auto store = SqliteStore::open(file, errors);
        ASSERT_NE(store, nullptr);
        store->setInt("level", 7);
        store->setFloat("MangoJuice", 0.5f);
    }
    std::vector<std::string> errorLines() { return splitLines(std::exchange(errors, {}).str()); }
    // Opens the store while `block` holds, writes through it, lifts the block, writes
    // again: nothing is lost, nothing moved aside.
    void playThrough(const std::function<void()>& block, const std::function<void()>& unblock) {
        block();
        {
            auto store = SqliteStore::open(file, errors);
            // Unlike a file that is locked or belongs to another program, one that can only be
            // read still gives a store.
            ASSERT_NE(store, nullptr);
            EXPECT_EQ(store->getInt("level", 0), 7) << "played from what the file holds";
            const auto opened = errorLines();
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(opened[0].rfind(file.string() + ": cannot save progress (", 0), 0u) << opened[0];
            EXPECT_NE(opened[0].find("); playing from what it holds, keeping changes in memory until it can save"),
                      std::string::npos)
                << opened[0];
            store->setInt("level", 8);
            EXPECT_FALSE(store->saved());
            EXPECT_EQ(store->getInt("level", 0), 8);
            EXPECT_TRUE(errorLines().empty()) << "said once";
            unblock();
            // Nothing tells the store that the block is gone; the next write finds out, and saves
            // the level held from before along with its own value.
            store->setInt("rate", 1);
            EXPECT_TRUE(store->saved());
            EXPECT_EQ(errorLines(), std::vector<std::string>{file.string() + ": saving progress again"});
        }
        // A new store knows only what the file holds, so these reads prove that the held change
        // reached the disk.
        auto store = SqliteStore::open(file, errors);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->getInt("level", 0), 8);
        EXPECT_EQ(store->getInt("rate", 0), 1);
        EXPECT_EQ(store->getFloat("MangoJuice", 0), 0.5f);
        EXPECT_TRUE(errorLines().empty());
        // Being unable to write is no sign of damage, so no file may have been moved aside.
        for (const auto& name : filesIn(disk->path())) EXPECT_EQ(name.find(".bad-"), std::string::npos) << name;
    }
    std::unique_ptr<SmallDisk> disk;
    fs::path file;
    std::ostringstream errors;
};

TEST_F(SqliteDisk, AFullDiskKeepsTheFileAndSavesOnceThereIsRoom) {
    playThrough([&] { disk->fill(); }, [&] { disk->unfill(); });
}

TEST_F(SqliteDisk, AReadOnlyFolderKeepsTheFileAndSavesOnceWritable) {
    // The whole folder is barred here, so not even a journal can be made beside the file.
    playThrough([&] { disk->setReadOnly(true); }, [&] { disk->setReadOnly(false); });
}

TEST_F(SqliteDisk, AReadOnlyFileKeepsItsValuesAndSavesOnceWritable) {
    playThrough([&] { disk->makeFileReadOnly(file); }, [&] { disk->makeFileWritable(file); });
}

// ---- where the store lives ------------------------------------------------------------------

class Environment : public ::testing::Test {
protected:
    void set(const char* name, const char* value) {
        // The old value is noted before the change, with nullopt for a variable that was not set,
        // so that the destructor can tell unset from empty.
        if (const char* old = std::getenv(name)) saved_.emplace_back(name, old);
        else saved_.emplace_back(name, std::nullopt);
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~Environment() override {
        // Undone last first, because one name may be set several times. Going forwards,
        // XDG_DATA_HOME would end up as "relative/is/ignored" instead of what it was before the
        // test.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) setenv(it->first.c_str(), it->second->c_str(), 1);
            else unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(Environment, TheDataFolderFollowsXdgThenHome) {
    set("XDG_DATA_HOME", "/data/xdg");
    set("HOME", "/home/player");
    EXPECT_EQ(defaultDataDir(), fs::path("/data/xdg/sipshop"));
    set("XDG_DATA_HOME", "relative/is/ignored");
    // A relative XDG_DATA_HOME counts as not set, so the folder comes from HOME, just as when the
    // variable is missing.
    EXPECT_EQ(defaultDataDir(), fs::path("/home/player/.local/share/sipshop"));
    set("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(defaultDataDir(), fs::path("/home/player/.local/share/sipshop"));
    set("HOME", nullptr);
    // With neither variable to go by the result is an empty path, not a folder relative to
    // wherever the program was started.
    EXPECT_EQ(defaultDataDir(), fs::path());
}

}  // namespace
}  // namespace sip::test
