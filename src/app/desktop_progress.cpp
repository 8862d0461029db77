#include "app/session.h"
#include "store/memory_store.h"
#include "store/sqlite_store.h"

namespace sip {

// On the desktop saved progress is one SQLite file in the data folder.
std::unique_ptr<KeyValueStore> openSavedProgress(const SessionSettings& s) {
    const std::filesystem::path dir = s.dataDir ? *s.dataDir : defaultDataDir();
    if (dir.empty()) {
        *s.errors << (s.dataDir ? "sipshop: the data folder given is an empty name"
                                : "sipshop: neither XDG_DATA_HOME nor HOME is set")
                  << "; this run will not save\n";
        return std::make_unique<MemoryStore>();
    }
    if (auto store = SqliteStore::open(dir / "progress.db", *s.errors)) return store;
    return std::make_unique<MemoryStore>();
}

}  // namespace sip
