// Footprint: the cell rule for the seven grid yaws.
#include "tools/levels/footprint.h"

namespace levels {

Footprint Footprint::Of(int anchorColumn, int anchorRow, int angle, int width, int length) {
  switch (angle) {
    case 0: return {anchorColumn, anchorRow, width, length};                                   // faces the top edge
    case 90:
    case -270: return {anchorColumn - length + 1, anchorRow, length, width};                   // faces +x
    case 180:
    case -180: return {anchorColumn - width + 1, anchorRow - length + 1, width, length};       // faces the bottom edge
    case 270:
    case -90: return {anchorColumn, anchorRow - width + 1, length, width};                     // faces -x
    default: return {anchorColumn, anchorRow, 0, 0};
  }
}

bool Footprint::IsGridAngle(int angle) {
  switch (angle) {
    case 0:
    case 90:
    case 180:
    case 270:
    case -90:
    case -180:
    case -270: return true;
    default: return false;
  }
}

bool Footprint::LiesAlongColumns(int angle) { return angle % 180 != 0; }

}  // namespace levels
