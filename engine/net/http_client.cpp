#include "engine/net/http_client.h"

#include <atomic>
#include <mutex>
#include <thread>

#include <curl/curl.h>

namespace engine::net {
namespace {

std::once_flag curlInit;

struct Sink {
    std::string body;
    size_t limit = 0;
    bool overflow = false;
};

size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto& sink = *static_cast<Sink*>(user);
    const size_t n = size * count;
    if (sink.body.size() + n > sink.limit) {
        sink.overflow = true;
        return 0;  // aborts the transfer
    }
    sink.body.append(data, n);
    return n;
}

}  // namespace

HttpResult httpGet(const std::string& url, const HttpLimits& limits) {
    std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    HttpResult result;
    if (url.empty()) {
        result.error = "empty address";
        return result;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = "no HTTP client";
        return result;
    }
    Sink sink;
    sink.limit = limits.maxBodyBytes;
    char errorText[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // time-outs without SIGALRM, safe off the main thread
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, limits.maxRedirects);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connectTimeoutSeconds * 1000));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.totalTimeoutSeconds * 1000));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);

    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    curl_easy_cleanup(curl);

    if (sink.overflow || code == CURLE_FILESIZE_EXCEEDED) {
        result.error = "body over " + std::to_string(limits.maxBodyBytes) + " bytes";
    } else if (code != CURLE_OK) {
        result.error = errorText[0] ? errorText : curl_easy_strerror(code);
    } else if (result.status < 200 || result.status >= 300) {
        result.error = "HTTP status " + std::to_string(result.status);
    } else {
        result.ok = true;
        result.body = std::move(sink.body);
    }
    return result;
}

struct BackgroundGet::State {
    std::atomic<bool> done{false};
    HttpResult result;
    std::thread worker;
};

BackgroundGet::BackgroundGet(std::string url, HttpLimits limits) : state_(std::make_shared<State>()) {
    State* s = state_.get();
    s->worker = std::thread([s, url = std::move(url), limits] {
        s->result = httpGet(url, limits);
        s->done.store(true, std::memory_order_release);
    });
}

BackgroundGet::~BackgroundGet() {
    if (state_->worker.joinable()) state_->worker.join();
}

bool BackgroundGet::done() const { return state_->done.load(std::memory_order_acquire); }

HttpResult BackgroundGet::take() {
    if (state_->worker.joinable()) state_->worker.join();
    return std::move(state_->result);
}

}  // namespace engine::net
