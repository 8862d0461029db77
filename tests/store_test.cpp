// Saved progress: the key-value store, in memory and in SQLite, and what happens to a
// store file that cannot be used.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <functional>
#include <sstream>

#include "store/memory_store.h"
#include "store/sqlite_store.h"
#include "support.h"

namespace sip::test {
namespace {

namespace fs = std::filesystem;

// ---- both stores behave alike ---------------------------------------------------------------

struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<KeyValueStore>(const TempDir&, std::ostream&)> open;
};
void PrintTo(const StoreKind& k, std::ostream* os) { *os << k.name; }

class EveryStore : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        store = GetParam().open(dir, errors);
        ASSERT_NE(store, nullptr);
    }
    TempDir dir;
    std::ostringstream errors;
    std::unique_ptr<KeyValueStore> store;
};

TEST_P(EveryStore, ReadsBackWhatWasWritten) {
    store->setInt("level", 3);
    store->setInt("ActiveLevel", INT_MIN);
    store->setInt("rate", INT_MAX);
    store->setFloat("MangoJuice", 1.171087f);
    store->setFloat("CarrotJuice", -0.1550264f);
    EXPECT_EQ(store->getInt("level", 0), 3);
    EXPECT_EQ(store->getInt("ActiveLevel", 0), INT_MIN);
    EXPECT_EQ(store->getInt("rate", 0), INT_MAX);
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
    std::unique_ptr<SqliteStore> open() { return SqliteStore::open(file, errors); }
    std::vector<std::string> errorLines() { return splitLines(std::exchange(errors, {}).str()); }
    std::vector<fs::path> setAside() const {
        std::vector<fs::path> found;
        for (const auto& e : fs::directory_iterator(file.parent_path()))
            if (e.path().filename().string().rfind("progress.db.bad-", 0) == 0) found.push_back(e.path());
        return found;
    }
    TempDir dir;
    fs::path file = dir / "saves/progress.db";
    std::ostringstream errors;
};

TEST_F(SqliteFile, ValuesSurviveReopeningAndTheFolderIsMade) {
    {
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
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::ostringstream ignored;
        auto store = SqliteStore::open(file, ignored);
        if (!store) _exit(3);
        store->setInt("level", 7);
        store->setFloat("OrangeJuice", 0.5f);
        kill(getpid(), SIGKILL);  // no destructors, no close, no flush
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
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
    EXPECT_TRUE(readFile(aside[0]) == garbage) << "moved, not deleted or changed";
    EXPECT_EQ(lines[0], file.string() + ": cannot use saved progress (file is not a database); moved it to " +
                            aside[0].string() + " and started afresh");

    auto again = open();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getInt("level", 0), 2);
    EXPECT_TRUE(errorLines().empty()) << "the fresh store is fine next time";
}

TEST_F(SqliteFile, ADamagedDatabaseIsMovedAside) {
    {
        auto store = open();
        for (int i = 0; i < 200; ++i) store->setInt("key" + std::to_string(i), i);
    }
    // Scribble over the middle of the file, past the header.
    std::string bytes = readFile(file);
    ASSERT_GT(bytes.size(), 4096u);
    for (std::size_t i = bytes.size() / 2; i < bytes.size() / 2 + 512; ++i) bytes[i] = '\x5a';
    dir.write("saves/progress.db", bytes);
    fs::remove(fs::path(file) += "-wal");
    auto store = open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getInt("key3", -1), -1) << "a fresh store";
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
    const std::string before = readFile(file);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);

    EXPECT_EQ(open(), nullptr);
    const auto lines = errorLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind(file.string() + ": saved progress is in use by another copy of the game (", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("this run will not save"), std::string::npos);

    sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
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
    sqlite3_close(db);
    fs::create_directories(file.parent_path());
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE progress (name TEXT, score REAL); INSERT INTO progress VALUES ('x', 1);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const std::string before = readFile(file);
    EXPECT_EQ(open(), nullptr);
    const auto lines = errorLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("unexpected layout"), std::string::npos) << lines[0];
    EXPECT_TRUE(readFile(file) == before) << "the file changed";
}

TEST_F(SqliteFile, AFolderThatCannotBeMadeGivesOneLineAndNoStore) {
    dir.write("saves", "a file where the folder should be");
    EXPECT_EQ(open(), nullptr);
    const auto lines = errorLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], file.string() + ": cannot create saved progress (unable to open database file); this run will not save");
    EXPECT_EQ(readFile(dir / "saves"), "a file where the folder should be");
}

// ---- where the store lives ------------------------------------------------------------------

class Environment : public ::testing::Test {
protected:
    void set(const char* name, const char* value) {
        if (const char* old = std::getenv(name)) saved_.emplace_back(name, old);
        else saved_.emplace_back(name, std::nullopt);
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~Environment() override {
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
    EXPECT_EQ(defaultDataDir(), fs::path("/home/player/.local/share/sipshop"));
    set("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(defaultDataDir(), fs::path("/home/player/.local/share/sipshop"));
    set("HOME", nullptr);
    EXPECT_EQ(defaultDataDir(), fs::path());
}

}  // namespace
}  // namespace sip::test
