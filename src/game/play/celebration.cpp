// The celebration of a served drink.

#include "game/play/game_play.h"
#include "platform/world.h"

namespace sip {

namespace {
constexpr int kFlyingCoins = 6;  // "FlyingCoin1" to "FlyingCoin6"
constexpr float kFlightSeconds = 0.6f;
constexpr double kCoinGap = 0.07;  // seconds between one coin's start and the next's
constexpr Vec3 kPunch{1.35f, 1.35f, 1};

// An effect and every effect below it in the hierarchy play as one.
void playWithChildren(GameObject& effect) {
    if (effect.hasParticles()) effect.particles().play();
    for (GameObject* child : effect.children()) playWithChildren(*child);
}
}  // namespace

void GamePlay::celebrate() {
    World& w = world();
    // Three independent draws: a particle effect, a cheer and a jingle.
    playWithChildren(w.object("TaskP" + std::to_string(w.random().range(1, 15))));
    w.object("Front" + std::to_string(w.random().range(1, 12))).audio().play();
    w.object("Task" + std::to_string(w.random().range(1, 13))).audio().play();
    startRoutine(CoinsToCounter());
}

// One after another the coins leave the customer's glass for the counter's coin, which
// jumps when the last one lands.
Routine GamePlay::CoinsToCounter() {
    World& w = world();
    const Vec3 from = w.object("Glass").position();
    for (int i = 1; i <= kFlyingCoins; ++i) {
        GameObject& coin = w.object("FlyingCoin" + std::to_string(i));
        GameObject& counter = w.object("CoinsIcon");
        coin.setPosition({from.x + 0.12f * static_cast<float>(i % 3 - 1), from.y + 0.5f, 0});
        coin.setActive(true);
        const ObjectRef flying(&coin), icon(&counter);
        const bool last = i == kFlyingCoins;
        w.tweens().move(coin, counter.position(), kFlightSeconds).onComplete([&w, flying, icon, last] {
            if (GameObject* c = flying.get()) c->setActive(false);
            GameObject* target = icon.get();
            if (!last || !target) return;
            w.tweens().scale(*target, kPunch, 0.08f).onComplete([&w, icon] {
                if (GameObject* t = icon.get()) w.tweens().scale(*t, {1, 1, 1}, 0.2f);
            });
        });
        co_await wait(kCoinGap);
    }
}

}  // namespace sip
