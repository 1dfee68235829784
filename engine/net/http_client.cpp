/*
 * Runs one blocking HTTP GET through libcurl, called through a table of functions from a library
 * opened on demand. httpGet() drives a single transfer on a multi handle while writeBody() gathers
 * the answer in a Sink up to the size limit. HttpCancel shares that multi handle under a mutex, so
 * another thread can wake the wait and end the request early. Each outcome comes back in the
 * HttpResult, with the body filled only on success.
 */
#include "engine/net/http_client.h"

#include <mutex>

#include <curl/curl.h>

#include "engine/core/shared_library.h"

// The type-checking wrappers curl's header puts around these two would call
// the linked functions; the calls here go through the table below.
#undef curl_easy_setopt
#undef curl_easy_getinfo

namespace engine::net {
namespace {

// libcurl (and the TLS and name libraries behind it) is opened with the
// first request, not at start-up.
#define CURL_CALLS(X) \
    X(curl_easy_cleanup) X(curl_easy_getinfo) X(curl_easy_init) X(curl_easy_setopt) \
    X(curl_easy_strerror) X(curl_global_init) X(curl_multi_add_handle) X(curl_multi_cleanup) \
    X(curl_multi_info_read) X(curl_multi_init) X(curl_multi_perform) X(curl_multi_poll) \
    X(curl_multi_remove_handle) X(curl_multi_wakeup)
// A libcurl function called through the table must be named in the list above.
TERMINUS_LIBRARY_CALLS(CurlCalls, CURL_CALLS)
SharedLibrary curlLibrary{"libcurl.so.4"};

std::once_flag curlInit;

// `overflow` lets httpGet() tell a body over the limit from other write failures.
struct Sink {
    std::string body;
    size_t limit = 0;
    bool overflow = false;
};

size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto& sink = *static_cast<Sink*>(user);
    const size_t n = size * count;
    // The limit itself still fits: with 65536 allowed and 65000 held, a block of 536 is kept and
    // one of 537 is refused.
    if (sink.body.size() + n > sink.limit) {
        sink.overflow = true;
        return 0;  // aborts the transfer
    }
    sink.body.append(data, n);
    return n;
}

}  // namespace

// The multi handle of the request in flight, so cancel() can wake its wait.
struct HttpCancel::Impl {
    // Guards `multi`; the flag is atomic, so the transfer loop can read it without the lock.
    std::mutex mutex;
    std::atomic<bool> cancelled{false};
    CURLM* multi = nullptr;
};

HttpCancel::HttpCancel() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to destroy it.
HttpCancel::~HttpCancel() = default;

void HttpCancel::cancel() {
    // Held across the wakeup: httpGet() clears the pointer under the same lock before freeing the
    // handle, so the handle cannot vanish in between. The flag is set first so the woken loop sees
    // it, and it is not reset, so later requests with this object also end as cancelled.
    std::lock_guard lock(impl_->mutex);
    impl_->cancelled.store(true);
    // A multi handle means the library is open.
    if (impl_->multi) CurlCalls::get(curlLibrary)->curl_multi_wakeup(impl_->multi);
}

bool HttpCancel::cancelled() const { return impl_->cancelled.load(); }

HttpResult httpGet(const std::string& url, const HttpLimits& limits, HttpCancel* cancel) {
    HttpResult result;
    const CurlCalls* lib = CurlCalls::get(curlLibrary);
    if (!lib) {
        result.error = "no HTTP client: " + curlLibrary.error();
        return result;
    }
    // Global setup must come before any handle is made, and once only, though several worker
    // threads may arrive here together.
    std::call_once(curlInit, [lib] { lib->curl_global_init(CURL_GLOBAL_DEFAULT); });
    if (url.empty()) {
        result.error = "empty address";
        return result;
    }
    CURL* curl = lib->curl_easy_init();
    CURLM* multi = lib->curl_multi_init();
    // Either handle may have failed alone, so the other one still has to be freed.
    if (!curl || !multi) {
        if (curl) lib->curl_easy_cleanup(curl);
        if (multi) lib->curl_multi_cleanup(multi);
        result.error = "no HTTP client";
        return result;
    }
    Sink sink;
    sink.limit = limits.maxBodyBytes;
    // Starts empty, so the end of the function can tell whether curl wrote a message. Like `sink`,
    // it must outlive the easy handle that points to it.
    char errorText[CURL_ERROR_SIZE] = {};

    lib->curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    lib->curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    lib->curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // time-outs without SIGALRM, safe off the main thread
    lib->curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    lib->curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    lib->curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    lib->curl_easy_setopt(curl, CURLOPT_MAXREDIRS, limits.maxRedirects);
    lib->curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connectTimeoutSeconds * 1000));
    lib->curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.totalTimeoutSeconds * 1000));
    lib->curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    lib->curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Refuses a body whose announced length is too large before it is read; writeBody() catches
    // those that announce none.
    lib->curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
    lib->curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
    lib->curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    lib->curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);

    // One transfer on a multi handle: its wait can be woken by a cancel.
    lib->curl_multi_add_handle(multi, curl);
    // A cancel that came before this point found no handle to wake, but the flag check at the top
    // of the loop catches it.
    if (cancel) {
        std::lock_guard lock(cancel->impl_->mutex);
        cancel->impl_->multi = multi;
    }
    CURLcode code = CURLE_OK;
    bool cancelled = false;
    // Starts at 1 so that the loop is entered and the first perform call can set the real number.
    int running = 1;
    while (running > 0) {
        if (cancel && cancel->cancelled()) {
            cancelled = true;
            break;
        }
        if (lib->curl_multi_perform(multi, &running) != CURLM_OK) {
            code = CURLE_FAILED_INIT;
            break;
        }
        // Sleeps until there is socket activity, a wakeup from cancel() or one second has passed.
        if (running > 0) lib->curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    int queued = 0;
    // A successful perform call says nothing about the transfer itself; its result arrives only in
    // this message.
    while (CURLMsg* msg = lib->curl_multi_info_read(multi, &queued)) {
        if (msg->msg == CURLMSG_DONE) code = msg->data.result;
    }
    // Withdrawn before the cleanup below, so a late cancel() finds null and not a freed handle.
    if (cancel) {
        std::lock_guard lock(cancel->impl_->mutex);
        cancel->impl_->multi = nullptr;
    }
    // Must be read while the easy handle still exists; it stays 0 when no response came.
    lib->curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    lib->curl_multi_remove_handle(multi, curl);
    lib->curl_easy_cleanup(curl);
    lib->curl_multi_cleanup(multi);

    // The order matters: a cancelled loop leaves `code` at CURLE_OK, and an overflow would
    // otherwise show up as a plain write error.
    if (cancelled) {
        result.error = "cancelled";
    } else if (sink.overflow || code == CURLE_FILESIZE_EXCEEDED) {
        result.error = "body over " + std::to_string(limits.maxBodyBytes) + " bytes";
    } else if (code != CURLE_OK) {
        result.error = errorText[0] ? errorText : lib->curl_easy_strerror(code);
    } else if (result.status < 200 || result.status >= 300) {
        result.error = "HTTP status " + std::to_string(result.status);
    } else {
        result.ok = true;
        // Moved only here, so a partial body or an error page never reaches the caller.
        result.body = std::move(sink.body);
    }
    return result;
}

}  // namespace engine::net
