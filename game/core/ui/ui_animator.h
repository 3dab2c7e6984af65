// UiAnimator: the animation controller of a panel or map node: its playback
// speed and the state last asked to play. Playing state hash 0 keeps the
// current state (a speed of -1 then runs it backwards).
// NOTE: stand-in until the engine has animators (see UiText); it records
// what was asked and plays nothing.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"

class UiAnimator : public engine::Component {
  ENGINE_OBJECT(UiAnimator)

 public:
  static void Reflect(engine::TypeBuilder<UiAnimator>& t);

  /// Plays `state` from its start.
  void Play(std::string_view state);
  /// Plays the current state on from where it is (state hash 0).
  void PlayCurrent() { ++plays; }

  float speed = 1.0f;
  std::string state;  ///< the state playing
  int plays = 0;      ///< play requests so far
};
