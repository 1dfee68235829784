#include "app/application.h"
#include "app/options.h"

int main(int argc, char** argv) {
    app::Options options;
    if (auto code = app::parseOptions(argc, argv, options)) return *code;
    app::Application application(std::move(options));
    return application.run();
}
