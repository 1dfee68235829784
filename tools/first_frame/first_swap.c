// Preloaded into the game by first-frame.sh: when the first frame reaches the
// window, prints the time since FIRST_FRAME_T0 (nanoseconds, CLOCK_REALTIME,
// taken just before the game was started) and ends the process. The game
// itself is not changed or asked anything.
//
// The game opens SDL2 itself at run time and calls it through the pointers
// it looks up, so a preloaded SDL_GL_SwapWindow is never reached. The frame
// is caught where the software GL driver hands the window its picture: the
// X calls that put an image into it, which it calls through the dynamic
// linker like any program. (SDL_GL_SwapWindow stays for builds that link SDL.)
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static void firstFrame(void) {
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    const char* t0 = getenv("FIRST_FRAME_T0");
    const double ms = ((double)now.tv_sec * 1e9 + (double)now.tv_nsec - (t0 ? atof(t0) : 0.0)) / 1e6;
    fprintf(stderr, "first-frame-ms=%.0f\n", ms);
    fflush(stderr);
    _exit(0);
}

void SDL_GL_SwapWindow(void* window) {
    static void (*real)(void*) = NULL;
    if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    real(window);
    firstFrame();
}

// Xlib's image puts, by their C signatures; the arguments go through as they are.
typedef int (*PutImage)(void*, unsigned long, void*, void*, int, int, int, int, unsigned, unsigned);
typedef int (*ShmPutImage)(void*, unsigned long, void*, void*, int, int, int, int, unsigned, unsigned, int);

int XPutImage(void* d, unsigned long w, void* gc, void* img, int sx, int sy, int dx, int dy, unsigned width,
              unsigned height) {
    static PutImage real = NULL;
    if (!real) real = (PutImage)dlsym(RTLD_NEXT, "XPutImage");
    const int r = real(d, w, gc, img, sx, sy, dx, dy, width, height);
    if (width > 64 && height > 64) firstFrame();
    return r;
}

int XShmPutImage(void* d, unsigned long w, void* gc, void* img, int sx, int sy, int dx, int dy, unsigned width,
                 unsigned height, int sendEvent) {
    static ShmPutImage real = NULL;
    if (!real) real = (ShmPutImage)dlsym(RTLD_NEXT, "XShmPutImage");
    const int r = real(d, w, gc, img, sx, sy, dx, dy, width, height, sendEvent);
    if (width > 64 && height > 64) firstFrame();
    return r;
}
