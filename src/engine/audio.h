#pragma once
// Sound for components: clips from content/sound, audio sources, one-shots at a point.
// The service itself (AudioSystem, InstallAudio) is for the program and tests to set up.
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/clip.h"
