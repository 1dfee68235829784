#pragma once
// A sound clip: a named file under assets/ (WAV or OGG), loaded by the
// audio backend on first play.
#include <memory>
#include <string>

namespace engine {

struct AudioClip {
    std::string name;
    std::string path;  // file to load; empty for a clip that has no sound
    float lengthSeconds = 0.f;
};

using ClipRef = std::shared_ptr<AudioClip>;

}  // namespace engine
