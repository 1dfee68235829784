#pragma once
// A cpp-httplib server on 127.0.0.1 (a free port), for tests of the HTTP
// client and of the configuration download. Handlers are added before start().
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <httplib.h>

namespace testing_support {

/// An answer the server holds back until the test releases it (or `bound`
/// passes): shows where a request is without timing it.
struct HeldAnswer {
    std::mutex mutex;
    std::condition_variable changed;
    bool arrived = false;   // the request reached the server
    bool released = false;
    bool answered = false;  // the server has written its answer
    std::chrono::milliseconds bound{10000};

    void release() {
        std::lock_guard lock(mutex);
        released = true;
        changed.notify_all();
    }
    void waitUntilArrived() {
        std::unique_lock lock(mutex);
        changed.wait_for(lock, bound, [this] { return arrived; });
    }
    bool hasAnswered() {
        std::lock_guard lock(mutex);
        return answered;
    }
};

class TestHttpServer {
public:
    httplib::Server server;

    /// Serves a fixed body with a status and content type.
    void serve(const std::string& path, std::string body, int status = 200,
               std::string type = "application/json") {
        server.Get(path, [body, status, type](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_content(body, type.c_str());
        });
    }
    void redirect(const std::string& path, std::string to) {
        server.Get(path, [to](const httplib::Request&, httplib::Response& res) { res.set_redirect(to); });
    }
    /// Answers after a delay (the client's time-out is meant to fire first).
    void slow(const std::string& path, std::chrono::milliseconds delay, std::string body) {
        server.Get(path, [delay, body](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(delay);
            res.set_content(body, "application/json");
        });
    }

    /// Answers `body` once `held` is released.
    void hold(const std::string& path, std::shared_ptr<HeldAnswer> held, std::string body) {
        server.Get(path, [held, body](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(held->mutex);
            held->arrived = true;
            held->changed.notify_all();
            held->changed.wait_for(lock, held->bound, [&] { return held->released; });
            res.set_content(body, "application/json");
            held->answered = true;
        });
    }

    void start() {
        port_ = server.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~TestHttpServer() {
        server.stop();
        if (thread_.joinable()) thread_.join();
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    int port_ = 0;
    std::thread thread_;
};

/// A small uncompressed 24-bit BMP (any format SDL2_image reads would do).
inline std::string makeBmp(int w, int h, unsigned char r, unsigned char g, unsigned char b) {
    const int rowBytes = (w * 3 + 3) & ~3;
    const int pixelBytes = rowBytes * h;
    std::string out(54 + pixelBytes, '\0');
    auto put32 = [&](int at, uint32_t v) {
        for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
    };
    out[0] = 'B';
    out[1] = 'M';
    put32(2, static_cast<uint32_t>(out.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(w));
    put32(22, static_cast<uint32_t>(h));
    out[26] = 1;
    out[28] = 24;
    put32(34, static_cast<uint32_t>(pixelBytes));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int at = 54 + y * rowBytes + x * 3;
            out[at] = static_cast<char>(b);
            out[at + 1] = static_cast<char>(g);
            out[at + 2] = static_cast<char>(r);
        }
    return out;
}

}  // namespace testing_support
