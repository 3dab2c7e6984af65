// GameAudioController: the game's named sounds and vibrations.
// TODO(audio): the sounds, the switches and the throttles; the two calls the
// level flow makes do nothing yet.
#pragma once

#include "engine/core/component.h"

class GameAudioController : public engine::Component {
  ENGINE_OBJECT(GameAudioController)

 public:
  static void PlayButtonAudio();
  static void VibrateLevelFinish();
};
