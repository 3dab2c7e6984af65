// StarLimits: slack for two and one star.
#include "tools/levels/star_limits.h"

namespace levels {

StarLimits StarLimits::FromOptimal(int optimal) {
  StarLimits s;
  s.swipe = optimal;
  s.swipe2 = optimal + 1 + optimal / 4;
  s.swipe3 = s.swipe2 + 1 + optimal / 3;
  return s;
}

}  // namespace levels
