// Footprint: the block of cells a car or an obstacle covers on the lot, from
// its record's anchor cell, yaw and size (x the width, y the length along the
// driving axis). It is the cell-level reading of the game's placement rule:
// the anchor is always the front-left cell, the length runs backwards from
// it and the width to the object's right. Rows count from the top edge.
#pragma once

namespace levels {

struct Footprint {
  int column = 0;   ///< leftmost column covered
  int row = 0;      ///< topmost row covered
  int columns = 0;  ///< extent along x
  int rows = 0;     ///< extent along the rows

  /// The cells covered by a record anchored at (`anchorColumn`, `anchorRow`)
  /// with yaw `angle` and size (`width`, `length`). Angles outside the seven
  /// grid angles cover nothing (see IsGridAngle).
  static Footprint Of(int anchorColumn, int anchorRow, int angle, int width, int length);
  /// 0, 90, 180, 270, -90, -180 or -270: the yaws that land on whole cells.
  static bool IsGridAngle(int angle);
  /// The car lies along x (and drives along its row) for 90, 270 and their negatives.
  static bool LiesAlongColumns(int angle);

  bool Contains(int c, int r) const { return c >= column && c < column + columns && r >= row && r < row + rows; }
  bool Overlaps(const Footprint& o) const {
    return column < o.column + o.columns && o.column < column + columns && row < o.row + o.rows && o.row < row + rows;
  }
  bool InsideLot(int lotColumns, int lotRows) const {
    return columns > 0 && rows > 0 && column >= 0 && row >= 0 && column + columns <= lotColumns &&
           row + rows <= lotRows;
  }
  bool operator==(const Footprint&) const = default;
};

}  // namespace levels
