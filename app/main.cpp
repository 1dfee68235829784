#include <iostream>
#include <memory>

#include "app/application.h"
#include "app/console/console.h"
#include "app/console/game_registrations.h"
#include "app/options.h"

int main(int argc, char** argv) {
    app::Options options;
    if (auto code = app::parseOptions(argc, argv, options)) return *code;

    // --script: the console runs its commands between frames.
    std::unique_ptr<console::Console> script;
    if (!options.script.empty()) {
        script = console::Console::open(options.script, std::cout, std::cerr);
        if (!script) return 2;
        script->keepRunningAfterScript(options.seconds || options.frames);
        console::registerGameReflection();
        console::installDefaultHooks(*script);
    }

    app::Application application(std::move(options));
    if (script) application.setBetweenFrames([&script](engine::World& world) { return script->betweenFrames(world); });
    const int code = application.run();
    return script ? script->finish(code) : code;
}
