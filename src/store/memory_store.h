#pragma once

#include <map>
#include <string>
#include <variant>

#include "platform/key_value_store.h"

namespace sip {

// Saved progress that lives only as long as the process: for tests, and for a run
// whose store file is held by another copy of the game.
class MemoryStore final : public KeyValueStore {
public:
    int getInt(std::string_view key, int fallback) override {
        auto it = values_.find(key);
        if (it == values_.end() || !std::holds_alternative<int>(it->second)) return fallback;
        return std::get<int>(it->second);
    }
    float getFloat(std::string_view key, float fallback) override {
        auto it = values_.find(key);
        if (it == values_.end() || !std::holds_alternative<float>(it->second)) return fallback;
        return std::get<float>(it->second);
    }
    void setInt(std::string_view key, int value) override { values_[std::string(key)] = value; }
    void setFloat(std::string_view key, float value) override { values_[std::string(key)] = value; }

private:
    std::map<std::string, std::variant<int, float>, std::less<>> values_;
};

}  // namespace sip
