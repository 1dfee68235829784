// Preloaded into the game by first-frame.sh: at the first buffer swap,
// prints the time since FIRST_FRAME_T0 (nanoseconds, CLOCK_REALTIME, taken
// just before the game was started) and ends the process. The game itself
// is not changed or asked anything.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

void SDL_GL_SwapWindow(void* window) {
    static void (*real)(void*) = NULL;
    if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    real(window);
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    const char* t0 = getenv("FIRST_FRAME_T0");
    const double ms = ((double)now.tv_sec * 1e9 + (double)now.tv_nsec - (t0 ? atof(t0) : 0.0)) / 1e6;
    fprintf(stderr, "first-frame-ms=%.0f\n", ms);
    fflush(stderr);
    _exit(0);
}
