#pragma once

// Tweens: small objects that animate one property of one scene object towards a
// target over a duration, run by the world's one Tweens manager in game time (or, when
// asked, in real time).
//
//   world().tweens().moveLocal(glass, {-0.05f, -0.155f, 0}, 0.5f)
//       .setEase(Ease::Linear)
//       .onComplete([this] { OnGlassArrived(); });
//
// A tween takes its start value when it is created. When its object is destroyed it
// ends silently; kill() ends it without completing it.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/vec.h"

namespace sip {

class GameObject;

enum class Ease {
    Linear,
    OutQuad,  // the default: quick start, gentle stop
    OutSine,
    OutElastic,
    OutBounce,
};

// Eases map progress t in [0, 1] to eased progress (0 at 0, 1 at 1). For the elastic
// ease, `amplitude` is the overshoot (below 1 counts as 1) and `period` the length of
// one swing as a fraction of the tween.
float applyEase(Ease ease, float t, float amplitude, float period);

enum class TweenProperty { LocalPosition, Position, LocalRotation, Rotation, LocalScale };

class Tween {
public:
    Tween& setEase(Ease ease) {
        ease_ = ease;
        return *this;
    }
    // Elastic ease-out with the given overshoot amplitude and period (in seconds).
    Tween& setElastic(float amplitude, float period) {
        ease_ = Ease::OutElastic;
        amplitude_ = amplitude;
        period_ = period;
        return *this;
    }
    // Plays to the target, back to the start, and again, for as long as the object lives.
    Tween& setEndlessYoyo() {
        endlessYoyo_ = true;
        return *this;
    }
    // Runs in real time, so it goes on while the game is paused (time scale 0): the
    // controls of a pause popup still move.
    Tween& setRealTime() {
        realTime_ = true;
        return *this;
    }
    Tween& onComplete(std::function<void()> action) {
        onComplete_ = std::move(action);
        return *this;
    }

    GameObject* target() const { return target_; }
    TweenProperty property() const { return property_; }
    bool paused() const { return paused_; }
    bool finished() const { return finished_; }

private:
    friend class Tweens;
    Tween(GameObject& target, TweenProperty property, Vec3 from, Vec3 to, float duration);
    void apply(float easedProgress);
    // Advances by dt seconds; true when the tween has just completed.
    bool advance(float dt);

    GameObject* target_;
    TweenProperty property_;
    Vec3 from_;
    Vec3 to_;
    float duration_;
    double elapsed_ = 0;  // a sum of frame times, so double like the world's clocks
    Ease ease_ = Ease::OutQuad;
    float amplitude_ = 1.70158f;
    float period_ = 0;
    bool endlessYoyo_ = false;
    bool realTime_ = false;
    bool paused_ = false;
    bool finished_ = false;
    std::function<void()> onComplete_;
};

class Tweens {
public:
    Tweens();
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    Tween& moveLocal(GameObject& object, Vec3 target, float duration);
    Tween& move(GameObject& object, Vec3 worldTarget, float duration);
    // Rotations go to the given Euler angles the shortest way.
    Tween& rotateLocal(GameObject& object, Vec3 euler, float duration);
    Tween& rotate(GameObject& object, Vec3 worldEuler, float duration);
    Tween& scale(GameObject& object, Vec3 target, float duration);

    // Each answers how many tweens of the object it touched.
    int pause(const GameObject& object);
    int play(const GameObject& object);
    int kill(const GameObject& object);  // without completing them

    // Advances game-time tweens by `gameDt` and real-time ones by `realDt` seconds.
    void step(float gameDt, float realDt);
    // The object is going away: its tweens end, silently.
    void forget(const GameObject& object);
    std::size_t count() const;
    // Some tween moves when the clocks run: a real-time one, or a game-time one while
    // `gameClockRuns` (the time scale is above 0); paused ones stand.
    bool moving(bool gameClockRuns) const;
    std::size_t countFor(const GameObject& object) const;

private:
    Tween& add(std::unique_ptr<Tween> tween);
    std::vector<std::unique_ptr<Tween>> tweens_;
    bool stepping_ = false;
    std::vector<std::unique_ptr<Tween>> added_;  // created by completion actions while stepping
};

}  // namespace sip
