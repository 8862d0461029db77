#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <variant>

#include "platform/key_value_store.h"

struct sqlite3;

namespace sip {

// Saved progress in an SQLite file, one row per key, read whole into memory when it
// opens. Reads answer from memory; a write goes to memory at once and is then saved as
// its own committed transaction (write-ahead log, synced), so a process killed at any
// moment keeps every write that was saved. A write the file cannot take now (a full
// disk, a read-only file, another program's lock) stays in memory and is saved with
// the next write that succeeds; no write waits more than a few milliseconds.
class SqliteStore final : public KeyValueStore {
public:
    // The layout this build writes, kept in the file's user_version.
    static constexpr int kLayoutVersion = 1;

    // Saves what is still unsaved (waiting a little longer than a write does).
    ~SqliteStore() override;

    // Opens or creates the store at `file`; every trouble is one line on `errors`.
    // - A file SQLite finds damaged (a broken page, an index out of order: its full
    //   check, run at every open, and a second one agree) is moved aside next to itself,
    //   never written to, and a fresh store takes its place with what could still be
    //   read of it.
    // - A file that can be read but not written (full disk, read-only file or folder,
    //   no permission, I/O error) stays as it is: the store plays from what it holds
    //   and saves as soon as a write succeeds.
    // - A file of another program or of a newer layout (nothing is made beside it, even
    //   in write-ahead-log mode), one locked by another program, one that cannot be read
    //   at all or is no regular file, or a folder where none can be made: the file is
    //   left byte for byte as it is and the answer is null; the caller runs without
    //   saving.
    static std::unique_ptr<SqliteStore> open(const std::filesystem::path& file, std::ostream& errors);

    int getInt(std::string_view key, int fallback) override;
    float getFloat(std::string_view key, float fallback) override;
    void setInt(std::string_view key, int value) override;
    void setFloat(std::string_view key, float value) override;

    const std::filesystem::path& file() const { return file_; }
    // True when every write so far is in the file.
    bool saved() const { return unsaved_.empty(); }

    using Value = std::variant<int, float>;
    using Values = std::map<std::string, Value, std::less<>>;

private:
    SqliteStore(std::filesystem::path file, Values values, std::ostream& errors);
    void set(std::string_view key, Value value);
    // Saves every unsaved key in one transaction; false when the file would not take it.
    bool save(int waitMs);
    void closeConnection();

    std::filesystem::path file_;
    Values values_;
    std::set<std::string, std::less<>> unsaved_;
    sqlite3* db_ = nullptr;  // the writing connection; none while the file cannot be written
    bool troubled_ = false;  // the last save failed, and has been said
    std::ostream& errors_;
};

// The folder saved progress lives in: $XDG_DATA_HOME/sipshop, else ~/.local/share/sipshop.
// Empty when neither variable is set.
std::filesystem::path defaultDataDir();

}  // namespace sip
