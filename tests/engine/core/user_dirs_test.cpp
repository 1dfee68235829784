// The player's folders by the XDG rules: a relative variable counts as unset.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/user_dirs.h"

namespace {
// Sets (or unsets) one variable for a scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1); else unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1); else unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

struct Case {
    const char* label;
    const char* xdg;   // both XDG_DATA_HOME and XDG_CONFIG_HOME; nullptr: unset
    const char* home;
    const char* data;  // expected userDataDir()
    const char* config;
};

TEST(UserDirs, FollowTheXdgRules) {
    const Case cases[] = {
        {"absolute variables", "/x/share", "/home/p", "/x/share/terminus", "/x/share/terminus"},
        {"unset: under home", nullptr, "/home/p", "/home/p/.local/share/terminus", "/home/p/.config/terminus"},
        {"empty: under home", "", "/home/p", "/home/p/.local/share/terminus", "/home/p/.config/terminus"},
        {"relative: ignored", "rel/dir", "/home/p", "/home/p/.local/share/terminus", "/home/p/.config/terminus"},
        {"relative home: nothing", nullptr, "home/p", "", ""},
        {"no home: nothing", nullptr, nullptr, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ScopedEnv home("HOME", c.home);
        ScopedEnv data("XDG_DATA_HOME", c.xdg);
        ScopedEnv config("XDG_CONFIG_HOME", c.xdg);
        EXPECT_EQ(engine::userDataDir().string(), c.data);
        EXPECT_EQ(engine::userConfigDir().string(), c.config);
    }
}
}  // namespace
