/*
 * Builds 3x3 matrices from scales and from angles in degrees, multiplies and inverts them, and
 * reads angles back. Cells are m[row][column] and vectors are columns, so the rightmost factor of
 * a product acts first. Scale and Euler write only some cells and rely on a default Mat3 being the
 * identity.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <numbers>

namespace gb {
namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// Rounds the tiny residues of sin(180°) and friends, so mirrored objects sit at exact positions.
float Clean(float v) {
  return std::fabs(v) < 1e-6f ? 0.0f : v;
}
}  // namespace

Mat3 Mat3::Scale(Vec3 s) {
  Mat3 r;
  r.m[0][0] = s.x;
  r.m[1][1] = s.y;
  r.m[2][2] = s.z;
  return r;
}

Mat3 Mat3::Euler(Vec3 d) {
  if (d == Vec3{})  // most objects are unturned
    return {};
  const float cx = Clean(std::cos(d.x * kDegToRad)), sx = Clean(std::sin(d.x * kDegToRad));
  const float cy = Clean(std::cos(d.y * kDegToRad)), sy = Clean(std::sin(d.y * kDegToRad));
  const float cz = Clean(std::cos(d.z * kDegToRad)), sz = Clean(std::sin(d.z * kDegToRad));
  Mat3 rx, ry, rz;
  rx.m[1][1] = cx, rx.m[1][2] = -sx, rx.m[2][1] = sx, rx.m[2][2] = cx;
  ry.m[0][0] = cy, ry.m[0][2] = sy, ry.m[2][0] = -sy, ry.m[2][2] = cy;
  rz.m[0][0] = cz, rz.m[0][1] = -sz, rz.m[1][0] = sz, rz.m[1][1] = cz;
  // Turns about z first, then x, then y. ToEuler is derived from this order, so the two must
  // change together.
  return ry * rx * rz;
}

Mat3 Mat3::operator*(const Mat3& o) const {
  Mat3 r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
  return r;
}

Vec3 Mat3::operator*(Vec3 v) const {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
          m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Mat3 Mat3::Inverse() const {
  const auto& a = m;
  const float det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                    a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                    a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
  // A scale with a zero axis has no inverse and yields the identity instead of a division by zero.
  // Very small scales land here too: 0.00001 on all axes has a determinant of about 1e-15.
  if (std::fabs(det) < 1e-12f)
    return Identity();
  const float k = 1.0f / det;
  Mat3 r;
  // Each cell is a cofactor of the transposed matrix divided by the determinant.
  r.m[0][0] = (a[1][1] * a[2][2] - a[1][2] * a[2][1]) * k;
  r.m[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * k;
  r.m[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * k;
  r.m[1][0] = (a[1][2] * a[2][0] - a[1][0] * a[2][2]) * k;
  r.m[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * k;
  r.m[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * k;
  r.m[2][0] = (a[1][0] * a[2][1] - a[1][1] * a[2][0]) * k;
  r.m[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * k;
  r.m[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * k;
  return r;
}

Vec3 Mat3::ToEuler() const {
  // For R = Ry * Rx * Rz: m[1][2] = -sin(x).
  constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
  // Rounding can push the value just past 1, where asin would return NaN.
  const float sx = std::clamp(-m[1][2], -1.0f, 1.0f);
  const float x = std::asin(sx);
  float y, z;
  if (std::fabs(sx) < 0.9999f) {
    // asin keeps x within -90 to 90, so the angles may differ from those given to Euler while the
    // rotation is the same: (120, 0, 0) comes back as (60, 180, 180).
    y = std::atan2(m[0][2], m[2][2]);
    z = std::atan2(m[1][0], m[1][1]);
  } else {
    // With x near 90 or -90, y and z turn about the same axis, so y takes the whole turn: (90, 50,
    // 20) gives (90, 30, 0).
    y = std::atan2(-m[2][0], m[0][0]);
    z = 0;
  }
  // Brings an angle into 0 up to 360: -90 becomes 270, and 359.9995 snaps to 0.
  auto norm = [](float deg) {
    deg = std::fmod(deg, 360.0f);
    if (deg < 0)
      deg += 360.0f;
    return Clean(deg) == 0 || std::fabs(deg - 360.0f) < 1e-3f ? 0.0f : deg;
  };
  return {norm(x * kRadToDeg), norm(y * kRadToDeg), norm(z * kRadToDeg)};
}

}  // namespace gb
