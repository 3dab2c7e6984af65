// Quaternion rotations. Euler angles are in degrees and compose as yaw (y),
// then pitch (x), then roll (z) applied to the object: R = Ry * Rx * Rz.
// With y up and left-handed axes, a yaw of +90 turns +z into +x.
#pragma once

#include "engine/core/vector.h"

namespace engine {

struct Quaternion {
  float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
  /// Rotation of `degrees` about `axis` (normalised here).
  static Quaternion AngleAxis(float degrees, const Vector3& axis);
  /// Rotation from Euler angles in degrees (pitch x, yaw y, roll z).
  static Quaternion Euler(float pitch, float yaw, float roll);
  static Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }
  /// Rotation whose forward (+z) looks along `forward`, with `up` as the up hint.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::Up());
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
  static float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  /// Angle in degrees between two rotations.
  static float Angle(const Quaternion& a, const Quaternion& b);
  static Quaternion Inverse(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }

  /// Euler angles in degrees, each in [0, 360).
  Vector3 EulerAngles() const;
  Quaternion Normalized() const;

  Quaternion operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  Vector3 operator*(const Vector3& v) const;
  bool operator==(const Quaternion&) const = default;
};

}  // namespace engine
