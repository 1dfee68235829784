/*
 * Runs the program as a child process and turns what it leaves behind into an Outcome. A run goes
 * through runEnvironment, errPath, spawn and collect in that order: spawn forks with stdout on a
 * pipe and stderr going to a temporary file, and collect reads the pipe, reaps the child and only
 * then reads and deletes that file. With stderr in a file, one blocking reader is enough, since
 * the child cannot stall on a second full pipe. The DataDir holding the run's XDG folders lives
 * until collect has returned.
 */
#include "tests/e2e/terminus_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>


namespace e2e {
namespace {
// Splits at the first " = ", so "a = b = c" gives "a" the value "b = c". Lines without the
// separator, and those starting with FAILED, are passed over.
std::map<std::string, std::string> parsePrinted(const std::string& out) {
    std::map<std::string, std::string> m;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        const size_t eq = line.find(" = ");
        if (eq == std::string::npos || line.starts_with("FAILED")) continue;
        m[line.substr(0, eq)] = line.substr(eq + 3);
    }
    return m;
}

// Starts the program with stdout on a pipe and stderr in a file, in the
// environment `env`; `launch.inChild` runs in the child just before the
// program (false: exit 77 instead).
pid_t spawn(const std::vector<std::string>& args, int& readEnd, const std::string& errFile,
            std::vector<std::string>& env, const Launch& launch) {
    // Everything the child needs is made before the fork: the test's server
    // threads may hold the allocator's lock.
    std::string binary = TERMINUS_BINARY;
    // execve takes pointers to writable characters, hence the copy; argv and envp point into these
    // strings, which must not change or go away before the exec.
    std::vector<std::string> copy = args;
    std::vector<char*> argv{binary.data()};
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string input = launch.input;
    int fds[2];
    // Answers -1 as a failed fork does, so callers need one test and return an Outcome with its
    // default code of -1.
    if (pipe(fds) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        const int e = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (e >= 0) dup2(e, STDERR_FILENO);
        if (!input.empty()) {
            const int in = open(input.c_str(), O_RDONLY);
            // _exit leaves out the exit handlers and stdio buffers inherited from the test
            // process, which would otherwise run or be flushed twice. 127 stands for an input that
            // cannot be opened as well as for a failed exec.
            if (in < 0) _exit(127);
            dup2(in, STDIN_FILENO);
        }
        close(fds[0]);
        close(fds[1]);
        if (launch.inChild && !launch.inChild()) _exit(77);
        execve(binary.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    // The parent has to give up its own write end, or fgets in collect would never see the end of
    // the output after the child exits.
    close(fds[1]);
    readEnd = fds[0];
    return pid;
}

// This process's environment with the run's own XDG folders in place of the
// caller's.
std::vector<std::string> runEnvironment(const std::string& configHome, const std::string& dataHome,
                                        const std::vector<std::string>& changes = {}) {
    // Every changed name is dropped from the inherited environment first, "A=1" and plain "A" both
    // as "A"; below, only entries with a "=" are put back, which is what makes a bare name an
    // unset.
    std::vector<std::string> names{"XDG_CONFIG_HOME", "XDG_DATA_HOME"};
    for (const std::string& c : changes) names.push_back(c.substr(0, c.find('=')));
    std::vector<std::string> env;
    for (char** e = environ; e && *e; ++e) {
        const std::string_view entry(*e);
        const std::string_view name = entry.substr(0, entry.find('='));
        if (std::find(names.begin(), names.end(), name) != names.end()) continue;
        env.emplace_back(entry);
    }
    env.push_back("XDG_CONFIG_HOME=" + configHome);
    env.push_back("XDG_DATA_HOME=" + dataHome);
    for (const std::string& c : changes)
        if (c.find('=') != std::string::npos) env.push_back(c);
    return env;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string errPath() {
    // The process id separates test programs running side by side, the counter separates runs
    // within one.
    static int n = 0;
    return (std::filesystem::temp_directory_path() /
            ("terminus-e2e-err-" + std::to_string(getpid()) + "-" + std::to_string(++n)))
        .string();
}

Outcome collect(pid_t pid, int fd, const std::string& errFile, const std::string* killAt,
                const std::function<void(const std::string&)>& onLine = {}) {
    Outcome r;
    FILE* f = fdopen(fd, "r");
    char buf[4096];
    bool killed = false;
    while (f && std::fgets(buf, sizeof buf, f)) {
        r.out += buf;
        std::string line(buf);
        if (!line.empty() && line.back() == '\n') line.pop_back();
        if (onLine) onLine(line);
        // The comparison is with the whole line without its newline. Leaving the loop here means
        // that nothing printed after the line gets into the Outcome.
        if (killAt && line == *killAt) {
            kill(pid, SIGKILL);
            killed = true;
            break;
        }
    }
    if (f) std::fclose(f);
    int status = 0;
    // Waiting before the file is read ensures that the child has written all of its stderr.
    waitpid(pid, &status, 0);
    // A kill from here gives -9, a normal end gives 0 to 255, and death by a signal of any other
    // origin gives -1.
    r.code = killed ? -SIGKILL : (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    r.err = readFile(errFile);
    std::filesystem::remove(errFile);
    r.printed = parsePrinted(r.out);
    return r;
}
}  // namespace

std::vector<std::string> Outcome::all(const std::string& name) const {
    std::vector<std::string> values;
    std::istringstream in(out);
    // With the separator in the prefix, asking for "Coins" does not pick up "CoinsTotal = 5".
    const std::string prefix = name + " = ";
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with(prefix)) values.push_back(line.substr(prefix.size()));
    }
    return values;
}

long long Outcome::number(const std::string& name) const {
    auto it = printed.find(name);
    // atoll stops at the first character that is no digit: "12.7" gives 12, and "true" gives 0
    // just like an absent name.
    return it == printed.end() ? 0 : std::atoll(it->second.c_str());
}

std::string scriptPath(const std::string& name) {
    return std::string(TERMINUS_SOURCE_DIR) + "/tests/e2e/scripts/" + name + ".script";
}

Outcome run(const std::vector<std::string>& args, const Launch& launch) {
    const DataDir home;  // the run's own XDG folders, removed whatever the test finds
    const std::string configHome = launch.configHome.empty() ? home.path() + "/config" : launch.configHome;
    std::vector<std::string> env = runEnvironment(configHome, home.path() + "/data", launch.environment);
    int fd = -1;
    const std::string err = errPath();
    const pid_t pid = spawn(args, fd, err, env, launch);
    if (pid < 0) return {};
    return collect(pid, fd, err, nullptr, launch.onLine);
}

Outcome run(const std::vector<std::string>& args, const std::function<bool()>& inChild) {
    Launch launch;
    launch.inChild = inChild;
    return run(args, launch);
}

// If the line never appears the child runs to its own end, and the code is then its exit code
// instead of -SIGKILL.
Outcome runUntilThenKill(const std::vector<std::string>& args, const std::string& line) {
    const DataDir home;
    std::vector<std::string> env = runEnvironment(home.path() + "/config", home.path() + "/data");
    int fd = -1;
    const std::string err = errPath();
    const pid_t pid = spawn(args, fd, err, env, {});
    if (pid < 0) return {};
    return collect(pid, fd, err, &line);
}

DataDir::DataDir() {
    char pattern[] = "/tmp/terminus-e2e-XXXXXX";
    // mkdtemp fills in the X's in place, so the pattern is a local array and not a literal. On
    // failure path_ stays empty and the destructor removes nothing.
    if (char* made = mkdtemp(pattern)) path_ = made;
}

DataDir::~DataDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

}  // namespace e2e
