#pragma once

// The optional parts a scene object may carry. They are plain data the game reads and
// writes; the back ends draw and play them.

#include <optional>
#include <string>
#include <vector>

#include "platform/vec.h"

namespace sip {

class AudioOut;

// A sprite is named by its resource path ("GamePlay/bgs/1"); empty means no sprite.
struct Sprite {
    std::string path;

    bool empty() const { return path.empty(); }
    friend bool operator==(const Sprite&, const Sprite&) = default;
};

struct SpriteRenderer {
    Sprite sprite;
    Color color;
    // Set for sprites drawn at a set size; otherwise the sprite's natural size is used.
    std::optional<Vec2> size;
    int order = 0;           // sorting order: higher draws on top
    Vec2 pivot{0.5f, 0.5f};  // 0..1 within the drawn rectangle; (0.5, 0) grows upwards
};

enum class TextAlign { Left, Center, Right };

struct TextLabel {
    std::string text;
    float size = 0.5f;  // letter height in world units
    Color color;
    TextAlign align = TextAlign::Center;
    int order = 0;
    bool bold = false;
};

// What a button calls when tapped: an operation of a component on a named object.
struct ButtonBinding {
    std::string object;     // object carrying the component
    std::string component;  // component type name
    std::string operation;
    std::optional<int> argument;
};

struct Button {
    bool interactable = true;
    ButtonBinding onClick;
    bool pressed = false;  // held down right now; drawn a little smaller
};

class AudioSource {
public:
    std::string clip;  // sound resource path, "sfx/pour"
    float volume = 1;
    bool loop = false;
    bool playOnStart = false;

    void play();
    void stop();
    void playOneShot(const std::string& oneShotClip);
    bool isPlaying() const;
    int playCount() const { return playCount_; }

private:
    friend class GameObject;
    AudioOut* out_ = nullptr;
    int voice_ = -1;
    int playCount_ = 0;
};

struct ParticleSettings {
    Color startColor;
    std::vector<Color> colors;  // each particle takes one of these at random; none: startColor
    Sprite sprite;          // empty: a soft round dot
    int burst = 20;         // particles emitted at play
    float rate = 0;         // particles per second while playing (0: burst only)
    float lifetime = 0.8f;  // seconds
    float speed = 3;        // world units per second
    float direction = 90;   // degrees, 90 is up
    float spread = 40;      // degrees either side of direction
    float gravity = -6;     // world units per second squared (negative pulls down)
    float size = 0.15f;
    int order = 60;
};

class ParticleEffect {
public:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0;
        float life = 1;
        float size = 0.1f;
        float spin = 0;
        Color color;
    };

    ParticleSettings settings;
    bool playOnStart = false;

    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    void setStartColor(Color c) { settings.startColor = c; }
    const std::vector<Particle>& particles() const { return particles_; }
    int playCount() const { return playCount_; }

    // Advances the simulation; new particles leave from `emitter` (world position).
    // `random01` gives uniform floats in [0, 1).
    template <class Random01>
    void step(float dt, Vec2 emitter, Random01&& random01);

private:
    void emit(Vec2 emitter, float r1, float r2, float r3, float r4);

    std::vector<Particle> particles_;
    bool playing_ = false;
    int pendingBurst_ = 0;
    float emitCarry_ = 0;
    int playCount_ = 0;
};

struct BoxCollider {
    Vec2 size{1, 1};
    Vec2 offset;
};

struct RawImage {
    Sprite texture;
    Vec2 size{1, 1};
    Color color;
    int order = 0;
};

template <class Random01>
void ParticleEffect::step(float dt, Vec2 emitter, Random01&& random01) {
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity.y += settings.gravity * dt;
        p.position.x += p.velocity.x * dt;
        p.position.y += p.velocity.y * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    int count = pendingBurst_;
    pendingBurst_ = 0;
    if (playing_ && settings.rate > 0) {
        emitCarry_ += settings.rate * dt;
        count += static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<int>(emitCarry_);
    }
    for (int i = 0; i < count; ++i) {
        const float r1 = random01(), r2 = random01(), r3 = random01();
        emit(emitter, r1, r2, r3, settings.colors.empty() ? 0 : random01());
    }
}

}  // namespace sip
