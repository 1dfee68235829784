#pragma once
// The SDL2_mixer backend: one music channel (looped clips) and overlapping
// one-shot effects on the mixing channels.
#include <memory>

#include "engine/audio/audio_backend.h"

namespace engine {

/// Opens the audio device; when none opens, logs an info line and gives the
/// silent backend instead.
std::unique_ptr<AudioBackend> makeMixerAudio();

}  // namespace engine
