#pragma once

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "platform/key_value_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace sip {

// Saved progress in an SQLite file, one row per key. Every write is its own committed
// transaction (write-ahead log, synced), so a process killed at any moment keeps every
// write that returned.
class SqliteStore final : public KeyValueStore {
public:
    ~SqliteStore() override;

    // Opens or creates the store at `file`. A file that is not a usable store (corrupt,
    // unreadable, not ours) gets one line on `errors`, is moved aside next to itself,
    // and a fresh store takes its place. A file locked by another copy of the game is
    // left alone: the answer is null, and the caller runs without saving.
    static std::unique_ptr<SqliteStore> open(const std::filesystem::path& file, std::ostream& errors);

    int getInt(std::string_view key, int fallback) override;
    float getFloat(std::string_view key, float fallback) override;
    void setInt(std::string_view key, int value) override;
    void setFloat(std::string_view key, float value) override;

    const std::filesystem::path& file() const { return file_; }

private:
    SqliteStore(std::filesystem::path file, sqlite3* db, std::ostream& errors);
    bool prepare();
    void write(std::string_view key, int kind, double value);
    bool read(std::string_view key, int kind, double& value);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::ostream& errors_;
};

// The folder saved progress lives in: $XDG_DATA_HOME/sipshop, else ~/.local/share/sipshop.
// Empty when neither variable is set.
std::filesystem::path defaultDataDir();

}  // namespace sip
