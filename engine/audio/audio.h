// The audio module in one include: clips from WAV files, audio sources, the
// master listener, the mixing system and the vibration stand-in.
//
// InstallAudio(engine) registers AudioClip, AudioSource and AudioListener by
// name, the ".wav" loader of the AssetDatabase, and adds the AudioSystem
// (which opens the sound device, or runs silently without one). It resets
// the master volume and pause, and clears the recorded vibrations.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/vibration.h"
#include "engine/audio/wav_file.h"

namespace engine {

class Engine;

void InstallAudio(Engine& engine);

}  // namespace engine
