#pragma once
// The shared clip set: the six sounds of the game and the bus's own (engine,
// brakes, doors, the stop chime). Every caller reads them through
// AudioClipsSource::Instance.
#include <array>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/instance.h"

namespace game {

class AudioClipsSource : public engine::Behaviour {
public:
    static inline engine::Instance<AudioClipsSource> Instance;

    engine::ClipRef MainMenuClip;       // music of the main menu
    engine::ClipRef GamePlayClip;       // music of a level
    engine::ClipRef GenericButtonClip;  // the click
    engine::ClipRef Horn;
    engine::ClipRef LevelFailedClip;
    engine::ClipRef LevelSuccessClip;
    engine::ClipRef RefusedClip;  // a locked button pressed

    // The bus in a level
    /// Engine hum loops from idle (0) to full revs (3), crossfaded by speed.
    std::array<engine::ClipRef, 4> EngineLoops;
    engine::ClipRef BrakeHiss;  // air let out as the bus comes to rest on the brake
    engine::ClipRef DoorClip;   // the doors opening and closing at boarding
    engine::ClipRef StopChime;  // a City stop taken

    /// Fills the clips from the generated files under sounds/.
    void LoadGameClips();

    void awake() override;
};

/// A clip from assets/sounds/NAME.wav (NAME.ogg for the music), its length
/// as the audio backend reads it.
engine::ClipRef loadSoundClip(const std::string& name);

/// The click every button handler plays first (silently skipped when the
/// player or the clip set is gone).
void playButtonClick();

/// The refusal a locked button gives when pressed.
void playRefusal();

}  // namespace game
