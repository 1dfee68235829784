#pragma once
// A bounded HTTP GET over libcurl. Every request has a connect and a total
// time-out, follows at most a few redirects, speaks only http and https (for
// the request and every redirect), verifies certificates and refuses bodies
// over a size limit. A failure is reported, never thrown.
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <thread>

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

/// Stops a request from another thread at once, whatever it is waiting for
/// (a name lookup, a connection, a silent server).
class HttpCancel {
public:
    HttpCancel();
    ~HttpCancel();
    HttpCancel(const HttpCancel&) = delete;
    HttpCancel& operator=(const HttpCancel&) = delete;

    void cancel();
    bool cancelled() const;

private:
    friend HttpResult httpGet(const std::string&, const HttpLimits&, HttpCancel*);
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// Blocking GET. ok only for a 2xx answer whose body fits the limit; a
/// cancelled request fails with "cancelled".
HttpResult httpGet(const std::string& url, const HttpLimits& limits = textLimits(), HttpCancel* cancel = nullptr);

#ifndef __EMSCRIPTEN__
/// Work on a worker thread whose result the main loop polls each frame:
/// done() says when take() may be called (once). The job gets a cancel
/// handle for its requests; destroying the task cancels them and waits only
/// for the job to notice.
template <class T>
class BackgroundTask {
public:
    explicit BackgroundTask(std::function<T(HttpCancel&)> job) : state_(std::make_shared<State>()) {
        State* s = state_.get();
        s->worker = std::thread([s, job = std::move(job)] {
            s->result = job(s->cancel);
            s->done.store(true, std::memory_order_release);
        });
    }
    /// A GET whose answer `then` turns into the result (decoding, say), off
    /// the main loop where the platform allows.
    BackgroundTask(std::string url, HttpLimits limits, std::function<T(HttpResult, HttpCancel&)> then)
        : BackgroundTask([url = std::move(url), limits, then = std::move(then)](HttpCancel& cancel) {
              return then(httpGet(url, limits, &cancel), cancel);
          }) {}
    ~BackgroundTask() {
        state_->cancel.cancel();
        if (state_->worker.joinable()) state_->worker.join();
    }
    BackgroundTask(const BackgroundTask&) = delete;
    BackgroundTask& operator=(const BackgroundTask&) = delete;

    bool done() const { return state_->done.load(std::memory_order_acquire); }
    /// The result (moved out); waits for the worker if it is not done yet.
    T take() {
        if (state_->worker.joinable()) state_->worker.join();
        return std::move(state_->result);
    }

private:
    struct State {
        std::atomic<bool> done{false};
        HttpCancel cancel;
        T result{};
        std::thread worker;
    };
    std::shared_ptr<State> state_;
};

/// A GET on a worker thread.
class BackgroundGet : public BackgroundTask<HttpResult> {
public:
    BackgroundGet(std::string url, HttpLimits limits)
        : BackgroundTask([url = std::move(url), limits](HttpCancel& cancel) { return httpGet(url, limits, &cancel); }) {}
};

#else
// The browser build has one thread: a GET runs in the browser (fetch) and
// finishes between frames with the same limits; the caller polls done()
// each frame as on the desktop. Destroying it cancels the request.
class BackgroundGet {
public:
    BackgroundGet(std::string url, HttpLimits limits);
    ~BackgroundGet();
    BackgroundGet(const BackgroundGet&) = delete;
    BackgroundGet& operator=(const BackgroundGet&) = delete;

    bool done() const;
    HttpResult take();

    struct Request;

private:
    std::shared_ptr<Request> request_;
};

/// A GET then `then` on its answer, once it has come (on the main loop);
/// other work runs at once, where a blocking GET inside it fails.
template <class T>
class BackgroundTask {
public:
    explicit BackgroundTask(std::function<T(HttpCancel&)> job) : result_(job(cancel_)), ready_(true) {}
    BackgroundTask(std::string url, HttpLimits limits, std::function<T(HttpResult, HttpCancel&)> then)
        : get_(std::make_unique<BackgroundGet>(std::move(url), limits)), then_(std::move(then)) {}
    bool done() const { return ready_ || get_->done(); }
    T take() {
        if (!ready_) {
            result_ = then_(get_->take(), cancel_);
            ready_ = true;
            get_.reset();
        }
        return std::move(result_);
    }

private:
    HttpCancel cancel_;
    std::unique_ptr<BackgroundGet> get_;
    std::function<T(HttpResult, HttpCancel&)> then_;
    T result_{};
    bool ready_ = false;
};
#endif

}  // namespace engine::net
