#include "store/sqlite_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/float_text.h"
#include "runtime/shown_text.h"

namespace sip {

namespace {

namespace fs = std::filesystem;

constexpr int kInt = 0;
constexpr int kFloat = 1;

// How long a lock held by someone else is waited for. At start-up another copy may be
// finishing a write; during play a frame must never stall; at exit a last chance.
constexpr int kOpenWaitMs = 500;
constexpr int kWriteWaitMs = 10;
constexpr int kLastWaitMs = 1000;

constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS progress ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " value NOT NULL) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO progress (key, kind, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

// What went wrong, in SQLite's words and the system's.
std::string reasonOf(sqlite3* db, int rc) {
    std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (const int sys = db ? sqlite3_system_errno(db) : 0; sys != 0) why += std::string(": ") + std::strerror(sys);
    return shownText(why, 200);
}

bool isBusy(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Only SQLite's own verdict on the bytes counts as damage; a full disk, a missing
// permission or an I/O error says nothing about them.
bool isDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

struct Failure {
    int rc = SQLITE_OK;
    std::string why;
    bool ok() const { return rc == SQLITE_OK; }
};

// A connection closed on every way out.
struct Connection {
    sqlite3* db = nullptr;
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { sqlite3_close(db); }
    sqlite3* release() { return std::exchange(db, nullptr); }
    Failure fail(int rc) const { return {rc, reasonOf(db, rc)}; }
};

// A statement finalised on every way out.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement(sqlite3* db, const char* sql, int& rc) { rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
    ~Statement() { sqlite3_finalize(stmt); }
    std::string text(int column) const {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        return t ? std::string(t, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
    }
};

int exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Runs `sql` as far as its first row and reads that row's first column as text.
int firstRow(sqlite3* db, const char* sql, std::string& first) {
    int rc = SQLITE_OK;
    Statement s(db, sql, rc);
    if (rc != SQLITE_OK) return rc;
    if ((rc = sqlite3_step(s.stmt)) != SQLITE_ROW) return rc;
    first = s.text(0);
    return SQLITE_OK;
}

enum class Layout { Empty, Ours, Newer, Foreign };

struct Look {
    Layout layout = Layout::Empty;
    int version = 0;
    std::string why;  // for Foreign: what gives it away
};

// Reads what the file holds and of which layout, changing nothing.
int lookAt(sqlite3* db, Look& look) {
    std::string version;
    int rc = firstRow(db, "PRAGMA user_version", version);
    if (rc != SQLITE_OK) return rc;
    look.version = std::atoi(version.c_str());
    std::vector<std::string> others;
    bool progress = false;
    {
        Statement schema(db, "SELECT type, name FROM sqlite_schema", rc);
        if (rc != SQLITE_OK) return rc;
        while ((rc = sqlite3_step(schema.stmt)) == SQLITE_ROW) {
            const std::string name = schema.text(1);
            if (schema.text(0) == "table" && name == "progress") progress = true;
            else others.push_back(schema.text(0) + " \"" + shownText(name, 40) + "\"");
        }
        if (rc != SQLITE_DONE) return rc;
    }
    if (look.version > SqliteStore::kLayoutVersion) {
        look.layout = Layout::Newer;
        return SQLITE_OK;
    }
    if (!others.empty()) {
        look.layout = Layout::Foreign;
        look.why = "it holds the " + others.front();
        return SQLITE_OK;
    }
    if (!progress) {
        look.layout = look.version == 0 ? Layout::Empty : Layout::Foreign;
        look.why = "it is empty but marked as layout " + std::to_string(look.version);
        return SQLITE_OK;
    }
    Statement columns(db, "SELECT name FROM pragma_table_info('progress')", rc);
    if (rc != SQLITE_OK) return rc;
    std::string names;
    while ((rc = sqlite3_step(columns.stmt)) == SQLITE_ROW) names += (names.empty() ? "" : ", ") + columns.text(0);
    if (rc != SQLITE_DONE) return rc;
    if (names != "key, kind, value" || look.version < 0) {
        look.layout = Layout::Foreign;
        look.why = "its progress table has the columns " + shownText(names, 80);
    } else {
        look.layout = Layout::Ours;
    }
    return SQLITE_OK;
}

std::string numberText(double d) {
    char buf[32];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, d).ptr);
}

// One stored row as a value within the range of what it fills; a note says what was
// changed or why the row is passed over.
std::optional<SqliteStore::Value> valueOf(const Statement& row, const std::string& key, std::string& note) {
    const int kind = sqlite3_column_int(row.stmt, 1);
    const int type = sqlite3_column_type(row.stmt, 2);
    const std::string name = "\"" + shownText(key, 40) + "\"";
    const bool numeric = type == SQLITE_INTEGER || type == SQLITE_FLOAT;
    if (sqlite3_column_type(row.stmt, 1) != SQLITE_INTEGER || (kind != kInt && kind != kFloat) || !numeric) {
        note = name + " holds no number the game knows; it reads as absent";
        return std::nullopt;
    }
    if (kind == kInt) {
        if (type == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(row.stmt, 2);
            if (v >= INT_MIN && v <= INT_MAX) return static_cast<int>(v);
            const int clamped = v < 0 ? INT_MIN : INT_MAX;
            note = name + " holds " + std::to_string(v) + ", beyond a whole number's range; it reads as " +
                   std::to_string(clamped);
            return clamped;
        }
        const double d = sqlite3_column_double(row.stmt, 2);
        const double whole = std::trunc(std::clamp(d, double{INT_MIN}, double{INT_MAX}));
        if (whole != d) note = name + " holds " + numberText(d) + "; it reads as " +
                               std::to_string(static_cast<int>(whole));
        return static_cast<int>(whole);
    }
    const double d = sqlite3_column_double(row.stmt, 2);
    if (std::fabs(d) <= FLT_MAX) return static_cast<float>(d);
    const float clamped = d < 0 ? -FLT_MAX : FLT_MAX;
    note = name + " holds " + numberText(d) + ", beyond a float's range; it reads as " +
           floatText(clamped);
    return clamped;
}

struct Reading {
    Failure failure;
    Look look;
    SqliteStore::Values values;
    std::vector<std::string> notes;
};

// A row read from a damaged store: its value (none when it holds no number) and the note
// said about it.
struct Salvaged {
    std::optional<SqliteStore::Value> value;
    std::string note;
};

// What a damaged store still holds. The table is walked from its first key and from its
// last, as a damaged page ends a walk but not the one from the other side. A key found
// is then looked up by its key: a store that builds before this one wrote through a
// damaged index holds some keys twice, and the row the key leads to is the later.
void salvage(sqlite3* db, Reading& r) {
    // A damaged tree may lead a walk in circles; no store of the game holds this many rows.
    constexpr int kMostRows = 100000;
    std::map<std::string, Salvaged, std::less<>> found;
    for (const char* walk : {"SELECT key, kind, value FROM progress ORDER BY key",
                             "SELECT key, kind, value FROM progress ORDER BY key DESC"}) {
        int rc = SQLITE_OK;
        Statement rows(db, walk, rc);
        for (int n = 0; rc == SQLITE_OK && n < kMostRows && sqlite3_step(rows.stmt) == SQLITE_ROW; ++n) {
            const std::string key = rows.text(0);
            if (found.contains(key)) continue;
            Salvaged& row = found[key];
            row.value = valueOf(rows, key, row.note);
        }
    }
    int rc = SQLITE_OK;
    Statement byKey(db, "SELECT key, kind, value FROM progress WHERE key = ?1", rc);
    for (auto& [key, row] : found) {
        if (rc != SQLITE_OK) break;
        sqlite3_bind_text(byKey.stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (sqlite3_step(byKey.stmt) == SQLITE_ROW && byKey.text(0) == key) {
            row.note.clear();
            row.value = valueOf(byKey, key, row.note);
        }
        sqlite3_reset(byKey.stmt);
    }
    for (auto& [key, row] : found) {
        if (row.value) r.values.emplace(key, *row.value);
        if (!row.note.empty()) r.notes.push_back(std::move(row.note));
    }
}

// Reads layout and values through a read-only connection, at `name` (a path or a URI);
// with `layoutOnly`, only whose file it is and of which layout.
Reading readWith(const std::string& name, int flags, bool layoutOnly = false) {
    Reading r;
    Connection c;
    const auto failed = [&](int code) { return Reading{c.fail(code), {}, {}, {}}; };
    int rc = sqlite3_open_v2(name.c_str(), &c.db, SQLITE_OPEN_READONLY | flags, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
    sqlite3_extended_result_codes(c.db, 1);
    sqlite3_busy_timeout(c.db, kOpenWaitMs);
    // One read transaction: the layout, the check and the values all see one state.
    if ((rc = exec(c.db, "BEGIN")) != SQLITE_OK) return failed(rc);
    if ((rc = lookAt(c.db, r.look)) != SQLITE_OK) return failed(rc);
    if (layoutOnly || r.look.layout != Layout::Ours) return r;
    // A damaged file can open fine and fail later, and a damaged index reads as if it
    // were whole until a write through it misses its key: check every page and index now
    // (microseconds on a file this small).
    std::string check;
    rc = firstRow(c.db, "PRAGMA integrity_check", check);
    if (rc == SQLITE_OK && check == "ok") {
        Statement rows(c.db, "SELECT key, kind, value FROM progress", rc);
        if (rc != SQLITE_OK) return failed(rc);
        while ((rc = sqlite3_step(rows.stmt)) == SQLITE_ROW) {
            const std::string key = rows.text(0);
            std::string note;
            if (auto v = valueOf(rows, key, note)) r.values.emplace(key, *v);
            if (!note.empty()) r.notes.push_back(std::move(note));
        }
        if (rc == SQLITE_DONE) return r;
    }
    if (rc != SQLITE_OK && !isDamage(rc)) return failed(rc);
    Reading damaged;
    damaged.failure = rc != SQLITE_OK ? c.fail(rc)
                                      : Failure{SQLITE_CORRUPT, "the database is damaged: " + shownText(check, 120)};
    damaged.look = r.look;
    salvage(c.db, damaged);
    return damaged;
}

std::string uriOf(const fs::path& file) {
    std::string uri = "file:";
    for (const char ch : fs::absolute(file).string()) {
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || std::strchr("/._-~", ch)) {
            uri += ch;
        } else {
            static constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xf];
        }
    }
    return uri;
}

// Whether the file's header says it is kept with a write-ahead log.
bool inWalMode(const fs::path& file) {
    char header[20] = {};
    std::ifstream in(file, std::ios::binary);
    in.read(header, sizeof header);
    return in && std::memcmp(header, "SQLite format 3", 16) == 0 && (header[18] == 2 || header[19] == 2);
}

// Reads the file without writing a byte of it. Where even a read-only connection cannot
// start (its write-ahead log index cannot be made: a read-only folder, a full disk), the
// file is read as it stands, which is all of it when no log is left beside it.
Reading readStore(const fs::path& file) {
    // Even a read-only connection to a file in write-ahead-log mode makes a -wal and a
    // -shm beside it; whose file it is is asked first of the file as it stands, which
    // makes nothing, so that another program's file or a newer build's is left alone.
    if (inWalMode(file)) {
        Reading asItStands = readWith(uriOf(file) + "?immutable=1", SQLITE_OPEN_URI, true);
        const Layout layout = asItStands.look.layout;
        if (asItStands.failure.ok() && (layout == Layout::Foreign || layout == Layout::Newer)) return asItStands;
    }
    Reading r = readWith(file.string(), 0);
    if (r.failure.ok() || isBusy(r.failure.rc) || isDamage(r.failure.rc)) return r;
    std::error_code ec;
    fs::path wal = file;
    wal += "-wal";
    if (fs::exists(wal, ec) && fs::file_size(wal, ec) > 0) return r;
    Reading asItStands = readWith(uriOf(file) + "?immutable=1", SQLITE_OPEN_URI);
    return asItStands.failure.ok() ? asItStands : r;
}

// SQLite's full check agrees that the file is damaged (or is no database at all).
bool damageConfirmed(const fs::path& file) {
    Connection c;
    if (sqlite3_open_v2(file.c_str(), &c.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return false;
    sqlite3_busy_timeout(c.db, kOpenWaitMs);
    std::string check;
    const int rc = firstRow(c.db, "PRAGMA integrity_check", check);
    return rc == SQLITE_OK ? check != "ok" : isDamage(rc);
}

// A connection that can write the store: the file is ours (or empty, and becomes ours),
// in write-ahead-log mode, every commit synced.
Failure connect(const fs::path& file, int waitMs, sqlite3** out) {
    Connection c;
    int rc = sqlite3_open_v2(file.c_str(), &c.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return c.fail(rc);
    sqlite3_extended_result_codes(c.db, 1);
    // SQLite opens a file it may not write read-only; say so plainly.
    if (sqlite3_db_readonly(c.db, "main") == 1) return {SQLITE_READONLY, "the file is read-only"};
    sqlite3_busy_timeout(c.db, waitMs);
    Look look;
    if ((rc = lookAt(c.db, look)) != SQLITE_OK) return c.fail(rc);
    if (look.layout != Layout::Empty && look.layout != Layout::Ours)
        return {SQLITE_MISMATCH, "the file is no longer this game's"};
    std::string mode;
    if ((rc = firstRow(c.db, "PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) return c.fail(rc);
    if (mode != "wal") return {SQLITE_CANTOPEN, "cannot keep a write-ahead log beside it"};
    if ((rc = exec(c.db, "PRAGMA synchronous=FULL")) != SQLITE_OK) return c.fail(rc);
    if (look.layout == Layout::Empty || look.version != SqliteStore::kLayoutVersion) {
        const std::string sql = std::string("BEGIN IMMEDIATE; ") + kCreate + "; PRAGMA user_version = " +
                                std::to_string(SqliteStore::kLayoutVersion) + "; COMMIT";
        if ((rc = exec(c.db, sql.c_str())) != SQLITE_OK) {
            Failure f = c.fail(rc);
            exec(c.db, "ROLLBACK");
            return f;
        }
    }
    *out = c.release();
    return {};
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
// Never throws: a folder it cannot look into is a move that failed.
fs::path moveAside(const fs::path& file) {
    std::error_code ec;
    fs::path aside = file;
    aside += ".bad-" + timeStamp();
    for (int n = 2; fs::exists(aside, ec); ++n) {
        aside = file;
        aside += ".bad-" + timeStamp() + "-" + std::to_string(n);
    }
    if (ec) return {};
    fs::rename(file, aside, ec);
    if (ec) return {};
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path from = file, to = aside;
        from += suffix;
        to += suffix;
        if (fs::exists(from, ec)) fs::rename(from, to, ec);
    }
    return aside;
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::open(const fs::path& file, std::ostream& errors) {
    const std::string name = shownPath(file.string());
    const auto refuse = [&](const std::string& what) {
        errors << name << ": " << what << "; this run will not save\n";
        return nullptr;
    };
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    const bool existed = fs::exists(file, ec);
    // Opening a pipe or a device would wait for it, or read it without end.
    if (existed && !fs::is_regular_file(file, ec))
        return refuse("cannot read saved progress (it is not a regular file); left it as it is");
    Reading r;
    if (existed) r = readStore(file);
    if (isBusy(r.failure.rc))
        return refuse("saved progress is in use by another copy of the game (" + r.failure.why + ")");
    // A damaged file is moved aside; the fresh file takes what it still held.
    bool movedAside = false;
    if (isDamage(r.failure.rc) && damageConfirmed(file)) {
        const fs::path aside = moveAside(file);
        if (aside.empty())
            return refuse("cannot use saved progress (" + r.failure.why + ") and cannot move it aside");
        errors << name << ": cannot use saved progress (" << r.failure.why << "); moved it to "
               << shownPath(aside.string()) << " and started afresh";
        if (!r.values.empty()) errors << " with the " << r.values.size() << " values it still held";
        errors << "\n";
        movedAside = true;
        r.failure = {};
        r.look = {};
    } else if (!r.failure.ok()) {
        return refuse("cannot read saved progress (" + r.failure.why + "); left it as it is");
    }
    if (r.look.layout == Layout::Newer)
        return refuse("saved progress is of a newer version of the game (layout " + std::to_string(r.look.version) +
                      "); left it as it is");
    if (r.look.layout == Layout::Foreign)
        return refuse("this file is not the game's saved progress (" + r.look.why + "); left it as it is");
    for (const std::string& note : r.notes) errors << name << ": " << note << "\n";

    sqlite3* db = nullptr;
    const Failure writable = connect(file, kOpenWaitMs, &db);
    if (!writable.ok() && r.look.layout == Layout::Empty && r.values.empty())
        return refuse("cannot create saved progress (" + writable.why + ")");
    std::unique_ptr<SqliteStore> store(new SqliteStore(file, std::move(r.values), errors));
    store->db_ = db;
    if (!writable.ok()) {
        errors << name << ": cannot save progress (" << writable.why
               << "); playing from what it holds, keeping changes in memory until it can save\n";
        store->troubled_ = true;
    }
    if (movedAside) {
        for (const auto& [key, value] : store->values_) store->unsaved_.insert(key);
        store->save(kOpenWaitMs);
    }
    return store;
}

SqliteStore::SqliteStore(fs::path file, Values values, std::ostream& errors)
    : file_(std::move(file)), values_(std::move(values)), errors_(errors) {}

SqliteStore::~SqliteStore() {
    if (!save(kLastWaitMs))
        errors_ << shownPath(file_.string()) << ": " << unsaved_.size() << (unsaved_.size() == 1 ? " change" : " changes")
                << " to saved progress could not be saved\n";
    closeConnection();
}

void SqliteStore::closeConnection() {
    sqlite3_close(db_);
    db_ = nullptr;
}

bool SqliteStore::save(int waitMs) {
    if (unsaved_.empty()) return true;
    Failure failure;
    if (!db_) failure = connect(file_, waitMs, &db_);
    if (failure.ok()) {
        sqlite3_busy_timeout(db_, waitMs);
        int rc = exec(db_, "BEGIN IMMEDIATE");
        if (rc == SQLITE_OK) {
            Statement upsert(db_, kUpsert, rc);
            for (auto key = unsaved_.begin(); rc == SQLITE_OK && key != unsaved_.end(); ++key) {
                const Value& v = values_.at(*key);
                sqlite3_bind_text(upsert.stmt, 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
                if (const int* i = std::get_if<int>(&v)) {
                    sqlite3_bind_int(upsert.stmt, 2, kInt);
                    sqlite3_bind_int(upsert.stmt, 3, *i);
                } else {
                    sqlite3_bind_int(upsert.stmt, 2, kFloat);
                    sqlite3_bind_double(upsert.stmt, 3, std::get<float>(v));
                }
                rc = sqlite3_step(upsert.stmt);
                if (rc == SQLITE_DONE) rc = sqlite3_reset(upsert.stmt);
            }
        }
        if (rc == SQLITE_OK) rc = exec(db_, "COMMIT");
        if (rc != SQLITE_OK) {
            failure = {rc, reasonOf(db_, rc)};
            if (!sqlite3_get_autocommit(db_)) exec(db_, "ROLLBACK");
            // A lock or a full disk passes with the connection as it is; anything else
            // gets a fresh connection at the next try.
            if (!isBusy(rc) && (rc & 0xff) != SQLITE_FULL) closeConnection();
        }
    }
    if (!failure.ok()) {
        if (!troubled_)
            errors_ << shownPath(file_.string()) << ": cannot save progress (" << failure.why
                    << "); keeping changes in memory until it can\n";
        troubled_ = true;
        return false;
    }
    unsaved_.clear();
    if (troubled_) errors_ << shownPath(file_.string()) << ": saving progress again\n";
    troubled_ = false;
    return true;
}

void SqliteStore::set(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) it = values_.emplace(std::string(key), value).first;
    else it->second = value;
    unsaved_.emplace(key);
    save(kWriteWaitMs);
}

int SqliteStore::getInt(std::string_view key, int fallback) {
    auto it = values_.find(key);
    return it != values_.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second) : fallback;
}

float SqliteStore::getFloat(std::string_view key, float fallback) {
    auto it = values_.find(key);
    return it != values_.end() && std::holds_alternative<float>(it->second) ? std::get<float>(it->second) : fallback;
}

void SqliteStore::setInt(std::string_view key, int value) { set(key, value); }

void SqliteStore::setFloat(std::string_view key, float value) { set(key, value); }

fs::path defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return fs::path(xdg) / "sipshop";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/sipshop";
    return {};
}

}  // namespace sip
