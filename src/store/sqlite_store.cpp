#include "store/sqlite_store.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <system_error>

namespace sip {

namespace {

constexpr int kInt = 0;
constexpr int kFloat = 1;

enum class OpenResult { Ok, Locked, Bad, Foreign };

constexpr const char* kSelect = "SELECT kind, value FROM progress WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO progress (key, kind, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

struct Failure {
    OpenResult result;
    std::string why;
};

bool isLock(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Opens the file and proves it is a store we can use; on failure says why.
Failure tryOpen(const std::filesystem::path& file, sqlite3** out) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    const auto fail = [&](int code) {
        Failure f{isLock(code) ? OpenResult::Locked : OpenResult::Bad, db ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
        sqlite3_close(db);
        return f;
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);
    const auto exec = [&](const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); };

    // A damaged file can open fine and fail later; look at every page now.
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    rc = sqlite3_step(check);
    const bool ok = rc == SQLITE_ROW &&
                    std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (!ok) {
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail(rc);
        sqlite3_close(db);
        return {OpenResult::Bad, "the database is damaged"};
    }
    rc = exec("CREATE TABLE IF NOT EXISTS progress ("
              " key TEXT PRIMARY KEY NOT NULL,"
              " kind INTEGER NOT NULL,"
              " value NOT NULL) WITHOUT ROWID");
    if (rc != SQLITE_OK) return fail(rc);
    // A file of another layout (another program's, a later version's) is left as it is.
    for (const char* sql : {kSelect, kUpsert}) {
        sqlite3_stmt* probe = nullptr;
        rc = sqlite3_prepare_v2(db, sql, -1, &probe, nullptr);
        sqlite3_finalize(probe);
        if (rc != SQLITE_OK) {
            Failure f{OpenResult::Foreign, sqlite3_errmsg(db)};
            sqlite3_close(db);
            return f;
        }
    }
    // Only a file we can use is switched to the write-ahead log, which rewrites its header.
    if ((rc = exec("PRAGMA journal_mode=WAL")) != SQLITE_OK) return fail(rc);
    if ((rc = exec("PRAGMA synchronous=FULL")) != SQLITE_OK) return fail(rc);
    *out = db;
    return {OpenResult::Ok, {}};
}

std::string timeStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Moves the store and its journal files aside, keeping them for whoever wants to look.
std::filesystem::path moveAside(const std::filesystem::path& file) {
    std::filesystem::path aside = file;
    aside += ".bad-" + timeStamp();
    for (int n = 2; std::filesystem::exists(aside); ++n) {
        aside = file;
        aside += ".bad-" + timeStamp() + "-" + std::to_string(n);
    }
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    if (ec) return {};
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path from = file, to = aside;
        from += suffix;
        to += suffix;
        if (std::filesystem::exists(from)) std::filesystem::rename(from, to, ec);
    }
    return aside;
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::open(const std::filesystem::path& file, std::ostream& errors) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    sqlite3* db = nullptr;
    Failure first = tryOpen(file, &db);
    if (first.result == OpenResult::Locked) {
        errors << file.string() << ": saved progress is in use by another copy of the game ("
               << first.why << "); this run will not save\n";
        return nullptr;
    }
    if (first.result == OpenResult::Foreign) {
        errors << file.string() << ": saved progress has an unexpected layout (" << first.why
               << "); this run will not save\n";
        return nullptr;
    }
    if (first.result == OpenResult::Bad && !std::filesystem::exists(file, ec)) {
        errors << file.string() << ": cannot create saved progress (" << first.why << "); this run will not save\n";
        return nullptr;
    }
    if (first.result == OpenResult::Bad) {
        const std::filesystem::path aside = moveAside(file);
        if (aside.empty()) {
            errors << file.string() << ": cannot use saved progress (" << first.why
                   << ") and cannot move it aside; this run will not save\n";
            return nullptr;
        }
        errors << file.string() << ": cannot use saved progress (" << first.why << "); moved it to "
               << aside.string() << " and started afresh\n";
        Failure fresh = tryOpen(file, &db);
        if (fresh.result != OpenResult::Ok) {
            errors << file.string() << ": cannot create saved progress (" << fresh.why
                   << "); this run will not save\n";
            return nullptr;
        }
    }
    std::unique_ptr<SqliteStore> store(new SqliteStore(file, db, errors));
    if (!store->prepare()) {
        errors << file.string() << ": saved progress has an unexpected layout (" << sqlite3_errmsg(db)
               << "); this run will not save\n";
        return nullptr;
    }
    return store;
}

SqliteStore::SqliteStore(std::filesystem::path file, sqlite3* db, std::ostream& errors)
    : file_(std::move(file)), db_(db), errors_(errors) {}

SqliteStore::~SqliteStore() {
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    sqlite3_close(db_);
}

bool SqliteStore::prepare() {
    return sqlite3_prepare_v3(db_, kSelect, -1, SQLITE_PREPARE_PERSISTENT, &select_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) == SQLITE_OK;
}

bool SqliteStore::read(std::string_view key, int kind, double& value) {
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    bool found = false;
    const int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW && sqlite3_column_int(select_, 0) == kind) {
        value = sqlite3_column_double(select_, 1);
        found = true;
    } else if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        errors_ << file_.string() << ": cannot read saved progress: " << sqlite3_errmsg(db_) << "\n";
    }
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return found;
}

void SqliteStore::write(std::string_view key, int kind, double value) {
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(upsert_, 2, kind);
    if (kind == kInt) sqlite3_bind_int64(upsert_, 3, static_cast<sqlite3_int64>(value));
    else sqlite3_bind_double(upsert_, 3, value);
    if (sqlite3_step(upsert_) != SQLITE_DONE)
        errors_ << file_.string() << ": could not save \"" << key << "\": " << sqlite3_errmsg(db_) << "\n";
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
}

int SqliteStore::getInt(std::string_view key, int fallback) {
    double v = 0;
    return read(key, kInt, v) ? static_cast<int>(v) : fallback;
}

float SqliteStore::getFloat(std::string_view key, float fallback) {
    double v = 0;
    return read(key, kFloat, v) ? static_cast<float>(v) : fallback;
}

void SqliteStore::setInt(std::string_view key, int value) { write(key, kInt, value); }

void SqliteStore::setFloat(std::string_view key, float value) { write(key, kFloat, value); }

std::filesystem::path defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return std::filesystem::path(xdg) / "sipshop";
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".local/share/sipshop";
    return {};
}

}  // namespace sip
