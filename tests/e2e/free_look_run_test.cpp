// The free look driven by a real mouse: the game in a window on a virtual X
// display of the test's own (Xvfb), the pointer moved and its buttons
// pressed by xdotool, as a player's hand would.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "tests/e2e/terminus_process.h"

namespace {

bool onPath(const char* tool) {
    return std::system((std::string("command -v ") + tool + " > /dev/null 2>&1").c_str()) == 0;
}

// An X display of its own, on the first free number; closed at the end.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            // Quiet: it reports every missing font and extension.
            if (const int null = open("/dev/null", O_WRONLY); null >= 0) dup2(null, STDERR_FILENO);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // Xvfb writes the display's number once it takes connections.
        char buf[16] = {};
        ssize_t n = 0, got = 0;
        while (got < static_cast<ssize_t>(sizeof buf) - 1 && (n = read(fds[0], buf + got, 1)) == 1) {
            if (buf[got] == '\n') break;
            ++got;
        }
        close(fds[0]);
        if (got > 0) {
            name_ = ":";
            name_.append(buf, static_cast<size_t>(got));
        }
    }
    ~VirtualDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

}  // namespace

// Held right button, the view turns round the bus; let go, it comes back.
TEST(FreeLook, ARealMouseTurnsTheViewWhileItsButtonIsHeldAndLetGoItReturns) {
    if (!onPath("Xvfb") || !onPath("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool (scripts/deps.sh test)";
    const VirtualDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
    const char* before = std::getenv("DISPLAY");
    const std::string kept = before ? before : "";
    setenv("DISPLAY", display.name().c_str(), 1);
    const std::string mouse = "DISPLAY=" + display.name() + " xdotool ";

    e2e::Launch launch;
    bool dragged = false, released = false;
    launch.onLine = [&](const std::string& line) {
        if (line == "scene = GamePlay" && !dragged) {
            // Over the road, well clear of the controls; then 200 px right in small steps.
            dragged = std::system((mouse + "mousemove 640 300 mousedown 3").c_str()) == 0;
            for (int i = 1; i <= 10 && dragged; ++i) {
                dragged = std::system((mouse + "mousemove " + std::to_string(640 + 20 * i) + " 300 sleep 0.03").c_str()) == 0;
            }
        } else if (line.starts_with("ChaseCamera.lookYaw = ") && !released) {
            released = std::system((mouse + "mouseup 3").c_str()) == 0;
        }
    };
    const e2e::Outcome run = e2e::run({"--quiet", "--seed", "7", "--window", "1280x720", "--start", "GamePlay", "--mode",
                                       "1", "--level", "0", "--bus", "0", "--script",
                                       e2e::scriptPath("free_look_mouse")},
                                      launch);
    if (before) setenv("DISPLAY", kept.c_str(), 1);
    else unsetenv("DISPLAY");

    EXPECT_TRUE(dragged);
    EXPECT_TRUE(released);
    EXPECT_EQ(run.code, 0) << run.out << run.err;
    const auto yaw = run.all("ChaseCamera.lookYaw");
    ASSERT_EQ(yaw.size(), 2u) << run.out;
    EXPECT_GT(std::atof(yaw[0].c_str()), 20.f) << "turned while held";
    EXPECT_LT(std::abs(std::atof(yaw[1].c_str())), 0.5f) << "back behind the bus";
}
