/*
 * Keeps the one GameManager in a function's static optional, so it is built by the first
 * Instance() call.
 */
#include "game/menus/game_manager.h"

namespace sip {

namespace {
std::optional<GameManager>& shared() {
    static std::optional<GameManager> instance;
    return instance;
}
}  // namespace

GameManager& GameManager::Instance() {
    if (!shared()) shared().emplace();
    return *shared();
}

// Destroys the object, so a reference taken earlier from Instance() must not be used afterwards.
void GameManager::reset() { shared().reset(); }

}  // namespace sip
