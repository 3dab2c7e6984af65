// GameAudioController: still to come.
#include "game/core/audio/game_audio_controller.h"

void GameAudioController::PlayButtonAudio() {}
void GameAudioController::VibrateLevelFinish() {}

ENGINE_REGISTER_TYPE(GameAudioController);
