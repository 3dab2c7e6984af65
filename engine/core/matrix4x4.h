// 4x4 float matrix, column-major (m[col][row]), acting on column vectors.
#pragma once

#include "engine/core/quaternion.h"
#include "engine/core/vector.h"

namespace engine {

struct Matrix4x4 {
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  static Matrix4x4 Identity() { return {}; }
  /// Translation * rotation * scale.
  static Matrix4x4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s);
  static Matrix4x4 Translate(const Vector3& t);

  float& At(int row, int col) { return m[col][row]; }
  float At(int row, int col) const { return m[col][row]; }

  Matrix4x4 operator*(const Matrix4x4& o) const;
  Vector3 MultiplyPoint(const Vector3& p) const;     ///< with perspective divide
  Vector3 MultiplyPoint3x4(const Vector3& p) const;  ///< affine only
  Vector3 MultiplyVector(const Vector3& v) const;
  Vector4 operator*(const Vector4& v) const;
  /// General inverse; a singular matrix gives the identity.
  Matrix4x4 Inverse() const;
  Vector3 GetPosition() const { return {m[3][0], m[3][1], m[3][2]}; }
};

}  // namespace engine
