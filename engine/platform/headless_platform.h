#pragma once
// The headless platform: tests, tools and the display-less demo.
#include <memory>

#include "engine/core/platform.h"

namespace engine {

/// Fixed 1/60 s frames, no window, no audio device, nothing rendered.
std::unique_ptr<Platform> makeHeadlessPlatform();

}  // namespace engine
