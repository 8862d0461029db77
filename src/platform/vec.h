#pragma once

// Small value types shared by the runtime and the game.

namespace sip {

struct Vec2 {
    float x = 0, y = 0;
    friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(const Vec3&, const Vec3&) = default;
};

// An upright rectangle.
struct Rect {
    Vec2 min, max;
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// A rectangle of `size` placed by `pivot` (0..1 within it) on the origin.
inline Rect pivoted(Vec2 size, Vec2 pivot) {
    const Vec2 min{-pivot.x * size.x, -pivot.y * size.y};
    return {min, {min.x + size.x, min.y + size.y}};
}

// RGBA, each channel 0 to 1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color white(float alpha = 1) { return {1, 1, 1, alpha}; }
    friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace sip
