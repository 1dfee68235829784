#pragma once
// SDL2 itself, opened when first needed like the libraries in
// shared_library.h: a headless run then loads none of what comes with it
// (the display servers' and the sound servers' libraries), and a window run
// opens it on a thread of its own while the rest starts (`openSdlAhead`).
// The browser build links it.
#include <SDL.h>

#include "engine/core/shared_library.h"

// Every SDL2 call the engine makes outside the browser's own files.
#define TERMINUS_SDL_CALLS(X)                                                                                       \
    X(SDL_AllocRW) X(SDL_ConvertSurfaceFormat) X(SDL_CreateRGBSurfaceWithFormatFrom) X(SDL_CreateWindow)             \
    X(SDL_DestroyWindow) X(SDL_FreeRW) X(SDL_FreeSurface) X(SDL_GL_CreateContext) X(SDL_GL_DeleteContext)            \
    X(SDL_GL_GetAttribute) X(SDL_GL_GetDrawableSize) X(SDL_GL_MakeCurrent) X(SDL_GL_SetAttribute)                    \
    X(SDL_GL_SetSwapInterval) X(SDL_GL_SwapWindow) X(SDL_GameControllerClose) X(SDL_GameControllerGetButtonFromString) \
    X(SDL_GameControllerGetJoystick) X(SDL_GameControllerGetStringForButton) X(SDL_GameControllerName)               \
    X(SDL_GameControllerOpen) X(SDL_GetCurrentVideoDriver) X(SDL_GetError) X(SDL_GetKeyFromName) X(SDL_GetKeyName)   \
    X(SDL_LoadWAV_RW) X(SDL_RWFromFile) X(SDL_FreeWAV) X(SDL_GetPerformanceCounter) X(SDL_GetPerformanceFrequency) X(SDL_GetWindowFlags) X(SDL_GetWindowSize)           \
    X(SDL_InitSubSystem) X(SDL_JoystickInstanceID) X(SDL_LockSurface) X(SDL_OpenURL) X(SDL_PollEvent)                \
    X(SDL_QuitSubSystem) X(SDL_RWclose) X(SDL_SetError) X(SDL_SetHint) X(SDL_SetWindowFullscreen)                    \
    X(SDL_SetWindowPosition) X(SDL_SetWindowSize) X(SDL_StartTextInput) X(SDL_StopTextInput) X(SDL_TLSCleanup)       \
    X(SDL_UnlockSurface)

TERMINUS_LIBRARY_CALLS(SdlCalls, TERMINUS_SDL_CALLS)

namespace engine {

SharedLibrary& sdlLibrary();
/// SDL2's calls, opening the library on the first ask (from any thread; one
/// asking while another opens it waits for it). The game cannot run without
/// it: when it cannot be opened, one error naming it and its package, and
/// the program ends (exit 1), as when the system's loader cannot find it.
const SdlCalls& sdl();
// openSdlAhead() is declared in shared_library.h, for callers that need no SDL headers.

}  // namespace engine
