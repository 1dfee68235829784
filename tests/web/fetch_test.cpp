// The browser build's HTTP client against the test runner's own server
// (tests/web/site.mjs): the same limits as the desktop's client, met in
// the browser. Runs in a page; prints one line a case and exits with the
// number of failed cases.
#include <emscripten.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/http_client.h"

namespace {

using engine::net::BackgroundGet;
using engine::net::HttpLimits;
using engine::net::HttpResult;

struct Case {
    const char* name;
    // Either a path on the test server or a whole URL; next() tells them apart by a colon, so a
    // server path must not contain one.
    std::string path;
    HttpLimits limits;
    std::function<bool(const HttpResult&)> check;
};

// Sets just these two limits; the others keep the values HttpLimits starts with.
HttpLimits limits(double totalSeconds, size_t maxBytes) {
    HttpLimits l;
    l.totalTimeoutSeconds = totalSeconds;
    l.maxBodyBytes = maxBytes;
    return l;
}

bool has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

std::string base;
std::vector<Case> cases;
// Index of the case whose request is in flight; it reaches cases.size() once the last one is
// checked.
size_t current = 0;
std::unique_ptr<BackgroundGet> get;
int failed = 0;
double startedMs = 0;

// Called again and again by the browser's main loop. The first call finds no request and starts
// case 0; a later call returns at once while the request runs, or else checks its result and
// starts the next case, so cases run one at a time and in order.
void next() {
    // Polls instead of waiting, since the browser needs control back for the fetch to move on.
    if (get && !get->done()) return;
    if (get) {
        const HttpResult r = get->take();
        const Case& c = cases[current];
        const bool ok = c.check(r);
        failed += ok ? 0 : 1;
        std::printf("%s %s (ok=%d status=%ld bytes=%zu error=\"%s\", %.0f ms)\n", ok ? "ok" : "FAILED", c.name, r.ok,
                    r.status, r.body.size(), r.error.c_str(), emscripten_get_now() - startedMs);
        get.reset();
        ++current;
    }
    if (current == cases.size()) {
        emscripten_cancel_main_loop();
        std::printf("%d of %zu cases failed\n", failed, cases.size());
        // Does not return, so cases[current] below is never read past the end.
        emscripten_force_exit(failed);
    }
    const Case& c = cases[current];
    startedMs = emscripten_get_now();
    const std::string url = c.path.find(':') == std::string::npos ? base + c.path : c.path;
    if (current == 0) {
        // Destroyed at the closing brace, so it is already dropped when the first case's own
        // request starts.
        BackgroundGet dropped(base + "/test/silent", limits(0.2, 1000));
    }
    get = std::make_unique<BackgroundGet>(url, c.limits);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::printf("usage: fetch_test BASE_URL\n");
        return 2;
    }
    base = argv[1];
    const HttpLimits text = engine::net::textLimits();
    cases = {
        // Dropped in flight with a 0.2 s time-out, just before a request
        // that takes 0.6 s: the dropped one's end must not land on it.
        {"a request dropped in flight leaves the next one alone", "/test/slow", text,
         [](const HttpResult& r) { return r.ok && r.status == 200 && r.body == "late"; }},
        {"a small body arrives whole", "/test/hello", text,
         [](const HttpResult& r) { return r.ok && r.status == 200 && r.body == "hello"; }},
        {"an error status fails with it", "/test/missing", text,
         [](const HttpResult& r) { return !r.ok && r.status == 404 && has(r.error, "HTTP status 404"); }},
        {"a body over the cap is refused", "/test/big", limits(5, 1000),
         [](const HttpResult& r) { return !r.ok && r.body.empty() && has(r.error, "body over 1000 bytes"); }},
        {"a body at the cap is kept", "/test/big", limits(5, 4096),
         [](const HttpResult& r) { return r.ok && r.body.size() == 4096; }},
        {"a silent server runs into the total time-out", "/test/silent", limits(0.5, 1000),
         [](const HttpResult& r) { return !r.ok && r.status == 0 && !r.error.empty(); }},
        {"only http and https are asked for", "file:///etc/passwd", text,
         [](const HttpResult& r) { return !r.ok && has(r.error, "only http and https"); }},
    };
    // The cases must be filled in by now: with an empty list, next() would finish at once with no
    // failures.
    emscripten_set_main_loop(next, 0, 0);
    // Leaves main but keeps the runtime up, so the globals live on for next().
    emscripten_exit_with_live_runtime();
    return 0;
}
