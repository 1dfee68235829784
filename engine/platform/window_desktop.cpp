#include "engine/platform/window_platform.h"

#include <SDL.h>
#include "engine/core/sdl_library.h"
#include <SDL_image.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <tuple>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/shared_library.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_routing.h"
#include "engine/input/sdl_input.h"
#include "engine/platform/gl_context.h"
#include "engine/render/auto_quality.h"
#include "engine/render/gl_renderer.h"
#include "engine/settings/settings.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/ui_events.h"

namespace engine {

namespace {
// SDL2_image is opened with the first screenshot, not at start-up.
#define SCREENSHOT_CALLS(X) X(IMG_SavePNG)
TERMINUS_LIBRARY_CALLS(ScreenshotCalls, SCREENSHOT_CALLS)
SharedLibrary imageLibrary{"libSDL2_image-2.0.so.0"};
}  // namespace

bool writePng(const std::filesystem::path& path, const uint8_t* rgba, int w, int h) {
    const ScreenshotCalls* image = ScreenshotCalls::get(imageLibrary);
    if (!image) {
        sdl().SDL_SetError("%s", imageLibrary.error().c_str());
        return false;
    }
    SDL_Surface* s = sdl().SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), w, h, 32, w * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!s) return false;
    const bool ok = image->IMG_SavePNG(s, path.c_str()) == 0;
    sdl().SDL_FreeSurface(s);
    return ok;
}

namespace {

// TERMINUS_VSYNC=0 measures the work rather than the display's refresh,
// whatever the options say.
void setSwapInterval(bool vsync) {
    const char* env = std::getenv("TERMINUS_VSYNC");
    sdl().SDL_GL_SetSwapInterval(vsync && !(env && std::string(env) == "0") ? 1 : 0);
}

class WindowPlatform : public Platform {
public:
    WindowPlatform(SDL_Window* window, SDL_GLContext context, WindowOptions options)
        : window_(window), context_(context), options_(std::move(options)), renderer_(std::make_unique<GlRenderer>(options_.quality)) {
        last_ = sdl().SDL_GetPerformanceCounter();
        sdl().SDL_StartTextInput();
        autoQuality_.setRequest(options_.quality);
        drawnQuality_ = options_.quality;
        // The options panel changes the window while the game runs.
        settingsListener_ = addSettingsListener([this](const Settings& s) {
            applyWindow(s);
            // Multisampling stays as the window was opened with.
            GraphicsQuality q = graphicsQuality(s, autoQuality_.request());
            q.msaaSamples = options_.quality.msaaSamples;
            options_.automaticQuality = s.graphics == GraphicsChoice::Auto && !std::getenv("TERMINUS_GRAPHICS");
            autoQuality_.setRequest(q);
        });
    }

    ~WindowPlatform() override {
        removeSettingsListener(settingsListener_);
        sdl().SDL_StopTextInput();
        renderer_.reset();
        closeControllers();
        sdl().SDL_GL_DeleteContext(context_);
        sdl().SDL_DestroyWindow(window_);
        sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
    }

    bool headless() const override { return false; }

    // Input: SDL's queue. State: the world's input and the UI event queue,
    // both handed to the world in its next frame. Output: false on close.
    bool pollEvents(World& world) override {
        InputRouter& in = input(world);
        in.beginPoll();
        auto& ui = world.system<ui::UiEvents>();
        bool open = true;
        SDL_Event e;
        while (sdl().SDL_PollEvent(&e)) {
            feedSdlInput(in, e);
            switch (e.type) {
                case SDL_QUIT: open = false; break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) world.setFocus(true);
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                        world.setFocus(false);
                        // The key-up events go to another window: nothing stays held.
                        in.releaseAllKeys();
                    }
                    if (e.window.event == SDL_WINDOWEVENT_RESIZED) rememberSize();
                    break;
                case SDL_KEYDOWN:
                case SDL_KEYUP:
                    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) toggleFullscreen();
                    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F12 && !e.key.repeat) screenshotPending_ = true;
                    in.routeKey(e.key.keysym.sym, e.type == SDL_KEYDOWN, e.key.repeat != 0);
                    break;
                case SDL_TEXTINPUT: ui.typed(e.text.text); break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    if (e.button.which == SDL_TOUCH_MOUSEID) break;
                    if (e.button.button == SDL_BUTTON_RIGHT || e.button.button == SDL_BUTTON_MIDDLE) {
                        // Held, the view looks around the bus; it clicks nothing.
                        const Vec2 at = toCanvas(e.button.x, e.button.y);
                        if (e.type == SDL_MOUSEBUTTONDOWN) ui.lookDown(at);
                        else ui.lookUp(at);
                        break;
                    }
                    if (e.button.button != SDL_BUTTON_LEFT) break;
                    if (e.type == SDL_MOUSEBUTTONDOWN) ui.pointerDown(toCanvas(e.button.x, e.button.y));
                    else ui.pointerUp(toCanvas(e.button.x, e.button.y));
                    break;
                case SDL_MOUSEMOTION:
                    if (e.motion.which != SDL_TOUCH_MOUSEID) ui.pointerMove(toCanvas(e.motion.x, e.motion.y));
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERUP:
                case SDL_FINGERMOTION: {
                    int ww = 0, wh = 0;
                    sdl().SDL_GetWindowSize(window_, &ww, &wh);
                    const Vec2 p = toCanvas(static_cast<int>(e.tfinger.x * ww), static_cast<int>(e.tfinger.y * wh));
                    const int id = 1 + static_cast<int>(e.tfinger.fingerId % 1000);
                    if (e.type == SDL_FINGERDOWN) ui.pointerDown(p, id);
                    else if (e.type == SDL_FINGERUP) ui.pointerUp(p, id);
                    else ui.pointerMove(p, id);
                    break;
                }
                default: break;
            }
        }
        // The console's events, then the menu keys to the UI's highlight.
        int ww = 0, wh = 0;
        sdl().SDL_GetWindowSize(window_, &ww, &wh);
        in.routeInjected({static_cast<float>(ww), static_cast<float>(wh)});
        in.endPoll();
        return open;
    }

    float frameDelta() override {
        // TERMINUS_FIXED_FRAME=1 steps the window as a headless run does
        // (1/60 s a frame): the same frames every run, for picture checks.
        if (fixedFrame_) return 1.f / 60.f;
        const Uint64 now = sdl().SDL_GetPerformanceCounter();
        const double dt = static_cast<double>(now - last_) / static_cast<double>(sdl().SDL_GetPerformanceFrequency());
        last_ = now;
        if (options_.automaticQuality && autoQuality_.addFrame(static_cast<float>(dt))) {
            const GraphicsQuality q = autoQuality_.quality();
            log::detail("automatic quality: step " + std::to_string(autoQuality_.step()) + " (" +
                        AutoQuality::levelName(autoQuality_.step()) + ", 3D at " +
                        std::to_string(int(std::lround(q.renderScale * 100.f))) + "%)");
        }
        // A long stall (window dragged, debugger) must not jump the game.
        return static_cast<float>(std::clamp(dt, 0.0, 0.1));
    }

    void render(World& world) override {
        int w = 0, h = 0;
        sdl().SDL_GL_GetDrawableSize(window_, &w, &h);
        if (w <= 0 || h <= 0) return;
        // The requested quality, or what the automatic quality makes of it,
        // handed over when it changes; the renderer says what it could give.
        const GraphicsQuality wanted = options_.automaticQuality ? autoQuality_.quality() : autoQuality_.request();
        if (wanted != drawnQuality_) renderer_->setQuality(drawnQuality_ = wanted);
        // The last frame was handed to the driver at the end of its render and
        // is swapped in only now: the events, the world's frame and this
        // frame's plan ran while the driver's threads were still drawing it.
        const Uint64 t0 = sdl().SDL_GetPerformanceCounter();
        renderer_->prepare(world, w, h);
        const Uint64 t1 = sdl().SDL_GetPerformanceCounter();
        present();
        const Uint64 t2 = sdl().SDL_GetPerformanceCounter();
        renderer_->draw(world);
        const Uint64 t3 = sdl().SDL_GetPerformanceCounter();
        const double toMs = 1000.0 / static_cast<double>(sdl().SDL_GetPerformanceFrequency());
        prepareMs_ = static_cast<float>(static_cast<double>(t1 - t0) * toMs);
        swapMs_ = static_cast<float>(static_cast<double>(t2 - t1) * toMs);
        drawMs_ = static_cast<float>(static_cast<double>(t3 - t2) * toMs);
        graphicsStatus() = {autoQuality_.request(), renderer_->actualQuality(), options_.automaticQuality,
                            options_.automaticQuality ? autoQuality_.step() : 0, true};
        rendered_ = true;
        lastWorld_ = &world;
        if (screenshotPending_) {
            screenshotPending_ = false;
            char stamp[32];
            const std::time_t t = std::time(nullptr);
            std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&t));
            const auto path = options_.screenshotDir / (std::string("screenshot-") + stamp + ".png");
            if (saveScreenshot(path.string())) log::info("screenshot written to " + path.string());
        }
        shownPending_ = true;
    }

    void present() override {
        if (!shownPending_) return;
        shownPending_ = false;
        sdl().SDL_GL_SwapWindow(window_);
    }

    DrawCounts lastDrawCounts() const override {
        return {renderer_->drawCalls(), renderer_->triangles(), renderer_->passesDrawn(), renderer_->keptRedrawn(),
                options_.automaticQuality ? autoQuality_.step() : 0, prepareMs_, swapMs_, drawMs_, renderer_->passMs()};
    }

    bool saveScreenshot(const std::string& path) override {
        if (!rendered_) {
            log::warning("no frame was rendered; no screenshot written to " + path);
            return false;
        }
        int w = 0, h = 0;
        // The frame is drawn straight into the window and the last one may
        // have been swapped out: draw the same world once more and read it.
        if (lastWorld_ && World::currentOrNull() == lastWorld_) {
            sdl().SDL_GL_GetDrawableSize(window_, &w, &h);
            if (w > 0 && h > 0) renderer_->render(*lastWorld_, w, h);
        }
        const auto rgba = renderer_->readFrame(w, h);
        if (rgba.empty() || !writePng(path, rgba.data(), w, h)) {
            log::warning("could not write the screenshot to " + path + ": " + sdl().SDL_GetError());
            return false;
        }
        return true;
    }

private:
    Vec2 toCanvas(int x, int y) const {
        int ww = 0, wh = 0;
        sdl().SDL_GetWindowSize(window_, &ww, &wh);
        return ui::windowToCanvas(ui::fitCanvas(static_cast<float>(ww), static_cast<float>(wh)), static_cast<float>(wh),
                                  {static_cast<float>(x), static_cast<float>(y)});
    }

    bool fullscreen() const { return sdl().SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP; }

    // F11: as the options panel's switch, and remembered the same way.
    void toggleFullscreen() {
        currentSettings().fullscreen = !fullscreen();
        settingsChanged();
    }

    // Only what the options changed: a size given by the command line,
    // TERMINUS_WINDOW_SIZE or by hand stays until the player picks another.
    void applyWindow(const Settings& s) {
        if (s.vsync != appliedVsync_) {
            appliedVsync_ = s.vsync;
            setSwapInterval(s.vsync);
        }
        if (s.fullscreen != appliedFullscreen_) {
            appliedFullscreen_ = s.fullscreen;
            if (s.fullscreen != fullscreen()) sdl().SDL_SetWindowFullscreen(window_, s.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        }
        if (s.windowWidth == appliedSize_[0] && s.windowHeight == appliedSize_[1]) return;
        appliedSize_ = {s.windowWidth, s.windowHeight};
        if (s.fullscreen) return;
        int w = 0, h = 0;
        sdl().SDL_GetWindowSize(window_, &w, &h);
        if (w != s.windowWidth || h != s.windowHeight) {
            sdl().SDL_SetWindowSize(window_, s.windowWidth, s.windowHeight);
            sdl().SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
    }

    // A window resized by hand opens at that size next time.
    void rememberSize() {
        if (fullscreen()) return;
        int w = 0, h = 0;
        sdl().SDL_GetWindowSize(window_, &w, &h);
        Settings& s = currentSettings();
        if (w == s.windowWidth && h == s.windowHeight) return;
        s.windowWidth = w;
        s.windowHeight = h;
        appliedSize_ = {w, h};
        settingsChanged();
    }

    SDL_Window* window_;
    SDL_GLContext context_;
    WindowOptions options_;
    std::unique_ptr<GlRenderer> renderer_;
    AutoQuality autoQuality_;
    // The last frame's steps, for the frame log.
    float prepareMs_ = 0.f, swapMs_ = 0.f, drawMs_ = 0.f;
    GraphicsQuality drawnQuality_;  // last handed to the renderer
    Uint64 last_ = 0;
    bool fixedFrame_ = [] {
        const char* env = std::getenv("TERMINUS_FIXED_FRAME");
        return env && std::string(env) == "1";
    }();
    bool screenshotPending_ = false;
    bool shownPending_ = false;  // a frame drawn and not yet swapped in
    bool rendered_ = false;
    int settingsListener_ = 0;
    // What the options file said when the window opened: the run may have
    // opened otherwise (--fullscreen, --window), and keeps that until the
    // player changes the option itself.
    bool appliedFullscreen_ = currentSettings().fullscreen;
    bool appliedVsync_ = currentSettings().vsync;
    std::array<int, 2> appliedSize_{currentSettings().windowWidth, currentSettings().windowHeight};
    World* lastWorld_ = nullptr;
};

}  // namespace

std::unique_ptr<Platform> makeWindowPlatform(const WindowOptions& options, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<Platform> {
        if (error) *error = why;
        sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
        return nullptr;
    };
    // Touches are handled as touches; no extra mouse clicks from them.
    sdl().SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (sdl().SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0)
        return fail(std::string("cannot open a display: ") + sdl().SDL_GetError());
    // SDL falls back to its offscreen driver when there is no display at all;
    // that counts as no display unless asked for by name.
    const std::string driver = sdl().SDL_GetCurrentVideoDriver() ? sdl().SDL_GetCurrentVideoDriver() : "";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked))
        return fail("cannot open a display (no X11 or Wayland display found)");
    platform::requestGlContext();
    // With the antialiasing pass the 3D view has its own depth buffer
    // offscreen; the window needs none (a few MB saved).
    sdl().SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, options.quality.fxaa && options.quality.msaaSamples == 0 ? 0 : 24);
    sdl().SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // TERMINUS_WINDOW_SIZE=WxH overrides the size (benchmarks, screenshots).
    int width = options.width, height = options.height;
    platform::adjustWindowSize(width, height);
    if (const char* size = std::getenv("TERMINUS_WINDOW_SIZE")) {
        int w = 0, h = 0;
        if (std::sscanf(size, "%dx%d", &w, &h) == 2 && w >= 64 && h >= 64 && w <= 8192 && h <= 8192) width = w, height = h;
    }
    const auto open = [&](int msaa) -> std::pair<SDL_Window*, SDL_GLContext> {
        sdl().SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, msaa > 0 ? 1 : 0);
        sdl().SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, msaa);
        SDL_Window* w = sdl().SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                             (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
        if (!w) return {nullptr, nullptr};
        SDL_GLContext c = sdl().SDL_GL_CreateContext(w);
        if (!c) sdl().SDL_DestroyWindow(w);
        return {c ? w : nullptr, c};
    };
    auto [window, context] = open(options.quality.msaaSamples);
    // No multisampled visual: a plain one will do.
    if (!window && options.quality.msaaSamples > 0) std::tie(window, context) = open(0);
    if (!window) return fail(std::string("cannot open a window: ") + sdl().SDL_GetError());
    if (!context) {
        sdl().SDL_DestroyWindow(window);
        return fail(std::string("cannot create an OpenGL 3.3 context: ") + sdl().SDL_GetError());
    }
    sdl().SDL_GL_MakeCurrent(window, context);
    log::info(std::string("window: ") + sdl().SDL_GetCurrentVideoDriver() + ", " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    setSwapInterval(options.vsync);
    if (std::string why; !platform::glContextUsable(&why)) {
        sdl().SDL_GL_DeleteContext(context);
        sdl().SDL_DestroyWindow(window);
        return fail(why);
    }
    return std::make_unique<WindowPlatform>(window, context, options);
}

}  // namespace engine
