// StarLimits: the three swipe limits of a level from its optimal swipe count:
// three stars only for an optimal solution, and two and one star for a few
// wasted swipes more, growing with the level's length. Always strictly
// increasing, which the in-game counter relies on.
#pragma once

namespace levels {

struct StarLimits {
  int swipe = 0;   ///< most swipes for three stars
  int swipe2 = 0;  ///< most swipes for two stars
  int swipe3 = 0;  ///< most swipes for one star

  static StarLimits FromOptimal(int optimal);
  bool StrictlyIncreasing() const { return swipe < swipe2 && swipe2 < swipe3; }
  bool operator==(const StarLimits&) const = default;
};

}  // namespace levels
