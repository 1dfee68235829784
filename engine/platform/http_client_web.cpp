// HTTP in the browser: the browser's fetch, with the desktop's limits. The
// total time-out bounds the whole request (the browser has no separate
// connect time-out); a body over the cap is cut off as it arrives; only
// http and https addresses are asked for; the page's CORS rules apply.
#include <emscripten/em_js.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>

#include "engine/net/http_client.h"

// emscripten_fetch_close frees the request but leaves its XHR running, and
// the XHR's handlers still write into the freed block and call back with it:
// once the next request takes that memory, a late time-out or body lands on
// it. So a request given up in flight has its XHR stripped of handlers and
// aborted first; its keep-alive count goes with it.
EM_JS(void, terminus_abort_xhr, (unsigned id), {
    var xhr = Fetch.xhrs[id - 1];
    if (!xhr) return;
    xhr.onload = xhr.onerror = xhr.ontimeout = xhr.onprogress = xhr.onreadystatechange = null;
    xhr.abort();
    if (typeof runtimeKeepaliveCounter != 'undefined' && runtimeKeepaliveCounter > 0) runtimeKeepaliveCounter -= 1;
});

namespace engine::net {

struct HttpCancel::Impl {
    std::atomic<bool> cancelled{false};
};

HttpCancel::HttpCancel() : impl_(std::make_unique<Impl>()) {}
HttpCancel::~HttpCancel() = default;
void HttpCancel::cancel() { impl_->cancelled.store(true); }
bool HttpCancel::cancelled() const { return impl_->cancelled.load(); }

namespace {
bool webAddress(const std::string& url) {
    std::string head = url.substr(0, 8);
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
    return head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0;
}
}  // namespace

// A blocking request would stop the page; only BackgroundGet fetches here.
HttpResult httpGet(const std::string& url, const HttpLimits&, HttpCancel* cancel) {
    HttpResult result;
    if (url.empty()) result.error = "empty address";
    else if (cancel && cancel->cancelled()) result.error = "cancelled";
    else result.error = "no blocking HTTP in the browser";
    return result;
}

struct BackgroundGet::Request {
    emscripten_fetch_t* fetch = nullptr;
    HttpLimits limits;
    HttpResult result;
    bool finished = false;
    bool overflow = false;

    // inFlight: the XHR is still running (a body over the cap), not ended
    // by its own load, error or time-out.
    void finish(emscripten_fetch_t* f, bool inFlight = false) {
        result.status = f->status;
        if (overflow) {
            result.error = "body over " + std::to_string(limits.maxBodyBytes) + " bytes";
        } else if (f->status == 0) {
            result.error = "no answer (time-out, refused, or not allowed by CORS)";
        } else if (f->status < 200 || f->status >= 300) {
            result.error = "HTTP status " + std::to_string(f->status);
        } else if (f->numBytes > limits.maxBodyBytes) {
            result.error = "body over " + std::to_string(limits.maxBodyBytes) + " bytes";
        } else {
            result.ok = true;
            result.body.assign(f->data, static_cast<size_t>(f->numBytes));
        }
        finished = true;
        fetch = nullptr;
        close(f, inFlight);
    }

    // A request closed in flight is aborted first (see terminus_abort_xhr);
    // the error emscripten_fetch_close then reports has no owner left and is
    // dropped.
    static void close(emscripten_fetch_t* f, bool inFlight) {
        f->userData = nullptr;
        if (inFlight && f->id != 0) terminus_abort_xhr(f->id);
        emscripten_fetch_close(f);
    }
};

namespace {
BackgroundGet::Request* owner(emscripten_fetch_t* f) { return static_cast<BackgroundGet::Request*>(f->userData); }

void onDone(emscripten_fetch_t* f) {
    if (auto* r = owner(f); r && !r->finished) r->finish(f);
}

void onProgress(emscripten_fetch_t* f) {
    auto* r = owner(f);
    if (!r) return;
    const uint64_t size = std::max<uint64_t>(f->totalBytes, f->dataOffset + f->numBytes);
    if (size > r->limits.maxBodyBytes && !r->finished) {
        r->overflow = true;
        r->finish(f, true);  // aborts the transfer
    }
}
}  // namespace

BackgroundGet::BackgroundGet(std::string url, HttpLimits limits) : request_(std::make_shared<Request>()) {
    request_->limits = limits;
    if (!webAddress(url)) {
        request_->result.error = url.empty() ? "empty address" : "only http and https addresses are fetched";
        request_->finished = true;
        return;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    // REPLACE: straight to the network. Without it the request first looks in
    // emscripten's IndexedDB cache and starts its XHR only later, so a request
    // given up before then would have nothing to abort yet.
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
    attr.timeoutMSecs = static_cast<unsigned>(limits.totalTimeoutSeconds * 1000);
    attr.userData = request_.get();
    attr.onsuccess = onDone;
    attr.onerror = onDone;
    attr.onprogress = onProgress;
    request_->fetch = emscripten_fetch(&attr, url.c_str());
}

BackgroundGet::~BackgroundGet() {
    if (request_->fetch && !request_->finished) Request::close(request_->fetch, true);
}

bool BackgroundGet::done() const { return request_->finished; }

HttpResult BackgroundGet::take() { return std::move(request_->result); }

}  // namespace engine::net
