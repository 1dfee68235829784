#pragma once
// A bounded HTTP GET over libcurl. Every request has a connect and a total
// time-out, follows at most a few redirects, speaks only http and https (for
// the request and every redirect), verifies certificates and refuses bodies
// over a size limit. A failure is reported, never thrown.
#include <cstddef>
#include <memory>
#include <string>

namespace engine::net {

struct HttpLimits {
    double connectTimeoutSeconds = 3.0;
    double totalTimeoutSeconds = 5.0;
    size_t maxBodyBytes = 64 * 1024;
    long maxRedirects = 3;
};

/// Limits for small text documents (64 KiB).
inline HttpLimits textLimits() { return {}; }
/// Limits for pictures (2 MiB).
inline HttpLimits pictureLimits() {
    HttpLimits l;
    l.maxBodyBytes = 2 * 1024 * 1024;
    return l;
}

struct HttpResult {
    bool ok = false;
    long status = 0;     // HTTP status of the last response, 0 when none arrived
    std::string body;    // empty unless ok
    std::string error;   // why it failed, for a log line
};

/// Blocking GET. ok only for a 2xx answer whose body fits the limit.
HttpResult httpGet(const std::string& url, const HttpLimits& limits = textLimits());

/// A GET on a worker thread; poll done() each frame and take() the result on
/// the main thread. The destructor waits for the worker, which the time-outs
/// bound.
class BackgroundGet {
public:
    BackgroundGet(std::string url, HttpLimits limits);
    ~BackgroundGet();
    BackgroundGet(const BackgroundGet&) = delete;
    BackgroundGet& operator=(const BackgroundGet&) = delete;

    bool done() const;
    /// The result once done (moved out; call once).
    HttpResult take();

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace engine::net
