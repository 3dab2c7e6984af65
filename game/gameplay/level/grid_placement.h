// GridPlacement: the one rule that turns a record's anchor cell, yaw and
// footprint into a world pose. Cars and obstacles both place themselves by
// it. Columns run along +x, rows from the car park's top edge (z = rows)
// along -z; one cell is one world unit; yaw is left-handed (90 turns +z
// into +x).
#pragma once

#include "engine/core/quaternion.h"
#include "engine/core/vector.h"
#include "game/gameplay/level/vector2_int.h"

namespace engine {
class Transform;
}

class GridPlacement {
 public:
  struct Pose {
    engine::Vector3 euler;        ///< (0, angle, 0)
    engine::Quaternion rotation;  ///< from euler
    /// Half the rotated footprint; the object keeps it to snap back onto the
    /// grid (position minus offset minus the angle correction is a cell corner).
    engine::Vector3 offset;
    engine::Vector3 position;
  };

  GridPlacement() = delete;

  /// The pose of a footprint `size` (x width, y length) anchored at `cell`
  /// with yaw `angle` on a level of `levelRows` rows.
  static Pose Compute(Vector2Int cell, int angle, Vector2Int size, int levelRows);
  /// The fixed shift added for the angle: 90/−270 (1,0,0), 180/−180 (1,0,−1),
  /// 270/−90 (0,0,−1), every other angle none.
  static engine::Vector3 AngleCorrection(int angle);
  /// Sets the transform's world rotation and position; returns the offset.
  static engine::Vector3 Apply(engine::Transform& transform, Vector2Int cell, int angle, Vector2Int size,
                               int levelRows);
};
