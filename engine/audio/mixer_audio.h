#pragma once
// The SDL2_mixer backend: one music channel (looped clips) and overlapping
// one-shot effects on the mixing channels.
#include <memory>

#include "engine/audio/audio_backend.h"

namespace engine {

/// Opens the audio device on a thread of its own and plays through it once it
/// is open; when none opens, logs an info line and plays silently instead.
std::unique_ptr<AudioBackend> makeMixerAudio();

}  // namespace engine
