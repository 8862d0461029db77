#pragma once

// Saved progress in the browser's local storage, one entry per key ("sipshop/level" =
// "int:7"). Values live in memory as well, so that storage that is full, missing
// (private browsing) or holding a value we cannot read costs only what it cannot keep:
// each such trouble is named once on the console and play goes on.

#include <ostream>
#include <set>
#include <string>

#include "platform/key_value_store.h"
#include "store/memory_store.h"

namespace sip {

class BrowserStore final : public KeyValueStore {
public:
    explicit BrowserStore(std::ostream& console) : console_(console) {}

    int getInt(std::string_view key, int fallback) override;
    float getFloat(std::string_view key, float fallback) override;
    void setInt(std::string_view key, int value) override;
    void setFloat(std::string_view key, float value) override;

private:
    void load(std::string_view key);
    void save(std::string_view key, const std::string& text);
    void report(const std::string& trouble, const std::string& line);

    std::ostream& console_;
    MemoryStore values_;
    std::set<std::string, std::less<>> loaded_;
    std::set<std::string> reported_;
};

}  // namespace sip
