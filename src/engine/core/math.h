#pragma once
// Small value types of the engine: vectors in metres, colours in 0..1, rotation matrices.
#include <cmath>

namespace gb {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

/// A colour with components from 0 to 1; `a` is the alpha.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
};

/// A 3×3 matrix, rows first; used for rotations and scales of transforms.
struct Mat3 {
  float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  bool operator==(const Mat3&) const = default;

  static Mat3 Identity() { return {}; }
  static Mat3 Scale(Vec3 s);
  /// Rotation by Euler angles in degrees, applied about z, then x, then y (the usual engine order).
  static Mat3 Euler(Vec3 degrees);

  Mat3 operator*(const Mat3& o) const;
  Vec3 operator*(Vec3 v) const;
  /// Inverse; a singular matrix (zero scale) gives the identity.
  Mat3 Inverse() const;
  /// Euler angles in degrees of a pure rotation, in the order of Euler().
  Vec3 ToEuler() const;
};

}  // namespace gb
