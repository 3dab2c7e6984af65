// GridPlacement: the grid-to-world rule.
#include "game/gameplay/level/grid_placement.h"

#include "engine/core/transform.h"

using namespace engine;

// For cell (3, 4), yaw 90, size (1, 2) and 10 rows, the rotated footprint is (-2, 0, -1) and the
// offset (-1, 0, -0.5). The position is then (2, 0, 5.5) plus the correction (1, 0, 0), giving (3,
// 0, 5.5).
GridPlacement::Pose GridPlacement::Compute(Vector2Int cell, int angle, Vector2Int size, int levelRows) {
  Pose pose;
  pose.euler = Vector3(0.0f, static_cast<float>(angle), 0.0f);
  pose.rotation = Quaternion::Euler(pose.euler);
  // The length is negated because rows run along -z.
  Vector3 v = pose.rotation * Vector3(static_cast<float>(size.x), 0.0f, -static_cast<float>(size.y));
  pose.offset = v / 2.0f;
  pose.position = Vector3(static_cast<float>(cell.x) + pose.offset.x, pose.offset.y,
                          static_cast<float>(levelRows - cell.y) + pose.offset.z) +
                  AngleCorrection(angle);
  return pose;
}

// The footprint turns about a corner of the anchor cell and would swing off that cell; the shift
// brings it back over it.
Vector3 GridPlacement::AngleCorrection(int angle) {
  switch (angle) {
    case 90:
    case -270: return {1.0f, 0.0f, 0.0f};
    case 180:
    case -180: return {1.0f, 0.0f, -1.0f};
    case 270:
    case -90: return {0.0f, 0.0f, -1.0f};
    default: return {};
  }
}

Vector3 GridPlacement::Apply(Transform& transform, Vector2Int cell, int angle, Vector2Int size, int levelRows) {
  Pose pose = Compute(cell, angle, size, levelRows);
  transform.SetEulerAngles(pose.euler);
  transform.SetPosition(pose.position);
  return pose.offset;
}
