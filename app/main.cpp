/*
 * Reads the options, builds the run and hands its step and finish to the platform's frame loop.
 * With a script, the console is opened before the application is built and gets the world between
 * frames. The exit code then passes through the console as well.
 */
#include <iostream>
#include <memory>

#include "app/application.h"
#include "app/console/console.h"
#include "app/console/game_registrations.h"
#include "app/options.h"
#include "engine/platform/frame_loop.h"

namespace {
// What one run holds. It outlives main() in the browser, where the frames
// go on after main has returned.
struct Run {
    std::unique_ptr<console::Console> script;
    std::unique_ptr<app::Application> application;

    int finish(int code) const { return script ? script->finish(code) : code; }
};
}  // namespace

int main(int argc, char** argv) {
    app::Options options;
    if (auto code = app::parseOptions(argc, argv, options)) return *code;

    auto run = std::make_unique<Run>();
    // --script: the console runs its commands between frames.
    if (!options.script.empty()) {
        run->script = console::Console::open(options.script, std::cout, std::cerr);
        if (!run->script) return 2;
        // An optional counts as given even when it holds 0, so --frames 0 also passes true.
        run->script->keepRunningAfterScript(options.seconds || options.frames);
        console::registerGameReflection();
        console::installDefaultHooks(*run->script);
    }

    run->application = std::make_unique<app::Application>(std::move(options));
    Run* r = run.get();
    if (r->script) r->application->setBetweenFrames([r](engine::World& world) { return r->script->betweenFrames(world); });
    // A negative result means go on; 0 or more ends the run here with that code, before the frame
    // loop starts.
    if (const int failed = r->application->start(); failed >= 0) return r->finish(failed);
    return engine::platform::runFrames([r] { return r->application->step(); },
                                       [r] { return r->finish(r->application->finish()); }, r->application->headless());
}
