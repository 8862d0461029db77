#pragma once

#include <string_view>

namespace sip {

// Saved progress: integers and floats under case-sensitive string keys that survive a
// restart. A key holds one kind of value; reading it as the other kind gives the
// fallback. A write is seen by the next read at once, and is durable before the call
// returns whenever the storage can take it; one it cannot take now is kept and made
// durable as soon as it can.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    virtual int getInt(std::string_view key, int fallback) = 0;
    virtual float getFloat(std::string_view key, float fallback) = 0;
    virtual void setInt(std::string_view key, int value) = 0;
    virtual void setFloat(std::string_view key, float value) = 0;
};

}  // namespace sip
