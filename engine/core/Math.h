/*
 * Names the glm types the engine uses and adds a float colour and Euler conversions in degrees,
 * where glm works in radians.
 */
#pragma once
// Vector and colour types used across the engine and the game.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// RGBA, components 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static Color FromHex(unsigned rgb, float a = 1) {
        // Takes 0xRRGGBB: 0xFF8000 gives r 1, g 128/255 (about 0.5) and b 0. Bits above the low 24
        // are ignored.
        return {((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f, a};
    }
    bool operator==(const Color&) const = default;
};

inline Quat EulerDeg(const Vec3& e) {
    return Quat(glm::radians(e));
}
inline Vec3 ToEulerDeg(const Quat& q) {
    return glm::degrees(glm::eulerAngles(q));
}
}  // namespace eng
