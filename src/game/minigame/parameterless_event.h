#pragma once

// An event with parameterless handlers. Each add answers a token that removes that
// handler again; raising runs the handlers added at that moment, in the order they
// were added, and does nothing when there are none.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace sip {

class ParameterlessEvent {
public:
    using Handler = std::function<void()>;
    using Token = std::uint64_t;

    Token add(Handler handler) {
        handlers_.push_back({++lastToken_, std::move(handler)});
        return lastToken_;
    }
    void remove(Token token) {
        std::erase_if(handlers_, [token](const Entry& e) { return e.token == token; });
    }
    bool empty() const { return handlers_.empty(); }

    // A handler may add or remove handlers while it runs; that counts from the next raise.
    void raise() const {
        const auto snapshot = handlers_;
        for (const Entry& e : snapshot) e.handler();
    }

private:
    struct Entry {
        Token token;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    Token lastToken_ = 0;
};

}  // namespace sip
