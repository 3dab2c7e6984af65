// UITouchHandler: the play area's touch input and the play flags and bonus
// counters that the whole game shares.
// TODO(touch input): pointer handling, the swipe counter, the win and lose
// taps and the car-removal tap; only the shared statics exist so far.
#pragma once

#include "engine/core/component.h"

class UITouchHandler : public engine::Component {
  ENGINE_OBJECT(UITouchHandler)

 public:
  /// Play input is accepted (a press picks a car; a map pick is ignored while false).
  static inline bool Enabled = false;
  /// A swipe has been made in this level, so the replay button works.
  static inline bool CanReplay = false;
  /// No swiped car is moving.
  static inline bool CarMove = false;
  /// The last car that counts for the win has started to leave.
  static inline bool FinishLastCar = false;
  /// 1 while the car-removal bonus is armed.
  static inline int ActiveBonus = 0;
  static inline int select_bonus = 0;
  /// Uses left of the car-removal, bulldozer and helicopter bonuses ("Bonus1" to "Bonus3").
  static inline int bonus1_n = 0;
  static inline int bonus2_n = 0;
  static inline int bonus3_n = 0;

  /// At creation: Enabled, CanReplay, CarMove and FinishLastCar become false.
  void Awake() override;
};
