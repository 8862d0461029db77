/*
 * Moves game objects over time, from the value they had when the tween was made to a requested
 * one. The factory calls build a tween and pass it to add(), which puts it in tweens_, or in
 * added_ while a step is running. Once per frame step() advances the tweens with game or real
 * time, and advance() turns elapsed time into eased progress that apply() writes to the target.
 * Ending a tween only sets finished_; the object itself is freed at the end of a step.
 */
#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/tween.h"

namespace sip {

namespace {
// The target angle reached the shortest way from `from`: within 180 degrees of it.
float nearestAngle(float from, float to) {
    // From 350 to 10, fmod gives -340, which becomes 20, so the answer is 370 and the turn passes
    // through 360 instead of going back 340 degrees. A half turn always comes out as +180.
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180) delta -= 360;
    if (delta <= -180) delta += 360;
    return from + delta;
}

Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

// Frame times do not add up exactly: sixty frames of 1/60 s may come to a hair under 1 s.
// A tween of 1 s ends on the sixtieth frame, as a wait of 1 s does.
constexpr double kClockSlack = 1e-6;
}  // namespace

Tween::Tween(GameObject& target, TweenProperty property, Vec3 from, Vec3 to, float duration)
    : target_(&target), property_(property), from_(from), to_(to), duration_(duration) {}

void Tween::apply(float eased) {
    const bool rotation = property_ == TweenProperty::LocalRotation || property_ == TweenProperty::Rotation;
    Vec3 end = to_;
    if (rotation) end = {nearestAngle(from_.x, to_.x), nearestAngle(from_.y, to_.y), nearestAngle(from_.z, to_.z)};
    // The last frame lands exactly on the target as asked, not on an equivalent angle.
    const Vec3 v = eased == 1 ? to_ : lerp(from_, end, eased);
    switch (property_) {
        case TweenProperty::LocalPosition: target_->setLocalPosition(v); break;
        case TweenProperty::Position: target_->setPosition(v); break;
        case TweenProperty::LocalRotation: target_->setLocalEulerAngles(v); break;
        case TweenProperty::Rotation: target_->setEulerAngles(v); break;
        case TweenProperty::LocalScale: target_->setLocalScale(v); break;
    }
}

bool Tween::advance(float dt) {
    if (paused_ || finished_) return false;
    elapsed_ += dt;
    // The ease works on a duration of 1, so a period of 0.6 s in a 2 s tween becomes 0.3. The
    // guard avoids a division by zero.
    const float period = duration_ > 0 ? period_ / duration_ : 0;
    const auto eased = [&](float t) { return applyEase(ease_, t, amplitude_, period); };
    if (endlessYoyo_) {
        if (duration_ <= 0) return false;
        // Odd cycles run backwards: with a duration of 2 and 2.5 elapsed, cycles is 1.25, whole 1
        // and frac 0.25, so t is 0.75 on the way back.
        const double cycles = elapsed_ / duration_;
        const auto whole = static_cast<long long>(cycles);
        const float frac = static_cast<float>(cycles - static_cast<double>(whole));
        const float t = whole % 2 == 0 ? frac : 1 - frac;
        // Mid-cycle values go through the ease; the turning points are exact.
        apply(t == 1 ? 1 : (t == 0 ? 0 : eased(t)));
        // A yoyo never reports completion, so step() never runs its action; it goes on until
        // killed.
        return false;
    }
    if (elapsed_ + kClockSlack >= duration_) {
        apply(1);
        finished_ = true;
        return true;
    }
    apply(eased(static_cast<float>(elapsed_ / duration_)));
    return false;
}

Tweens::Tweens() = default;
Tweens::~Tweens() = default;

Tween& Tweens::add(std::unique_ptr<Tween> tween) {
    // The reference stays valid when the pointer moves between lists, as the tween stays put on
    // the heap; it dangles once a step has erased the finished tween.
    Tween& t = *tween;
    t.finished_ = t.target_->destroyed();  // a tween of a destroyed object ends before it starts
    (stepping_ ? added_ : tweens_).push_back(std::move(tween));
    return t;
}

// The start is read here, not at the first step: whatever moves the object in between is
// overwritten.
Tween& Tweens::moveLocal(GameObject& o, Vec3 target, float duration) {
    return add(std::unique_ptr<Tween>(new Tween(o, TweenProperty::LocalPosition, o.localPosition(), target, duration)));
}
Tween& Tweens::move(GameObject& o, Vec3 target, float duration) {
    return add(std::unique_ptr<Tween>(new Tween(o, TweenProperty::Position, o.position(), target, duration)));
}
Tween& Tweens::rotateLocal(GameObject& o, Vec3 euler, float duration) {
    return add(std::unique_ptr<Tween>(new Tween(o, TweenProperty::LocalRotation, o.localEulerAngles(), euler, duration)));
}
Tween& Tweens::rotate(GameObject& o, Vec3 euler, float duration) {
    return add(std::unique_ptr<Tween>(new Tween(o, TweenProperty::Rotation, o.eulerAngles(), euler, duration)));
}
Tween& Tweens::scale(GameObject& o, Vec3 target, float duration) {
    return add(std::unique_ptr<Tween>(new Tween(o, TweenProperty::LocalScale, o.localScale(), target, duration)));
}

namespace {
template <class List, class F>
int forTweensOf(List& list, const GameObject& object, F&& f) {
    int n = 0;
    for (auto& t : list)
        if (!t->finished() && t->target() == &object) {
            f(*t);
            ++n;
        }
    return n;
}
}  // namespace

// Both lists are searched, so a completion action also reaches tweens made earlier in the same
// step.
int Tweens::pause(const GameObject& object) {
    const auto f = [](Tween& t) { t.paused_ = true; };
    return forTweensOf(tweens_, object, f) + forTweensOf(added_, object, f);
}

int Tweens::play(const GameObject& object) {
    const auto f = [](Tween& t) { t.paused_ = false; };
    return forTweensOf(tweens_, object, f) + forTweensOf(added_, object, f);
}

// Nothing is erased here, which keeps the index loop in step() valid when an action kills tweens.
// The target stays where it is and the completion action does not run.
int Tweens::kill(const GameObject& object) {
    const auto f = [](Tween& t) { t.finished_ = true; };
    return forTweensOf(tweens_, object, f) + forTweensOf(added_, object, f);
}

void Tweens::forget(const GameObject& object) { kill(object); }

void Tweens::step(float gameDt, float realDt) {
    stepping_ = true;
    // By index: a completion action may kill others; new tweens wait in added_.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        Tween& t = *tweens_[i];
        if (t.advance(t.realTime_ ? realDt : gameDt) && t.onComplete_) {
            // Moved out first, so the action runs at most once; the tween is already finished by
            // then and no longer counted.
            auto action = std::move(t.onComplete_);
            action();
        }
    }
    stepping_ = false;
    // Erasing waits until the loop is over; tweens from added_ then join and first advance in the
    // next step.
    std::erase_if(tweens_, [](const auto& t) { return t->finished(); });
    for (auto& t : added_) tweens_.push_back(std::move(t));
    added_.clear();
}

std::size_t Tweens::count() const {
    std::size_t n = 0;
    for (const auto* list : {&tweens_, &added_})
        n += static_cast<std::size_t>(std::count_if(list->begin(), list->end(), [](const auto& t) { return !t->finished(); }));
    return n;
}

// Tells whether a step could still move something: with the game clock stopped, only unpaused
// real-time tweens count.
bool Tweens::moving(bool gameClockRuns) const {
    for (const auto* list : {&tweens_, &added_})
        for (const auto& t : *list)
            if (!t->finished() && !t->paused() && (t->realTime_ || gameClockRuns)) return true;
    return false;
}

std::size_t Tweens::countFor(const GameObject& object) const {
    std::size_t n = 0;
    for (const auto* list : {&tweens_, &added_})
        for (const auto& t : *list)
            if (!t->finished() && t->target() == &object) ++n;
    return n;
}

}  // namespace sip
