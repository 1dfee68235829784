/*
 * Runs the HTTP client against a local test server and checks what comes back for plain answers,
 * errors, redirects, size limits, time-outs and cancelling. The first fixture shares one server
 * among its tests, with all its routes set before it starts. The second makes a server for each
 * test and holds its answer back, so a test can act while the request is surely under way. Failed
 * requests are expected to carry an error text and no body.
 */
#include <gtest/gtest.h>

#include "engine/net/http_client.h"
#include "engine/net/test_http_server.h"

using namespace engine::net;
using testing_support::TestHttpServer;

namespace {

struct Case {
    const char* label;
    const char* path;
    bool ok;
    // Null when the body is not compared, as for the large one at the limit.
    const char* body;  // expected body when ok
};

class HttpGet : public ::testing::Test {
protected:
    // Runs once for all the tests of this fixture, which only read from the server.
    static void SetUpTestSuite() {
        server = new TestHttpServer;
        server->serve("/doc", R"({"a":"b"})");
        server->serve("/missing", "no", 404, "text/plain");
        server->serve("/broken", "oops", 500, "text/plain");
        // 65537 bytes, one more than the 65536 of /limit below, so the two cases stand on either
        // side of the limit.
        server->serve("/big", std::string(64 * 1024 + 1, 'x'), 200, "text/plain");
        server->serve("/limit", std::string(64 * 1024, 'y'), 200, "text/plain");
        server->redirect("/to-doc", "/doc");
        server->redirect("/to-file", "file:///etc/hostname");
        // A chain from /hop1 to /hop5, which has the body. Starting at /hop2 takes three redirects
        // and at /hop1 four, one on each side of what the client follows.
        for (int i = 1; i <= 4; ++i) server->redirect("/hop" + std::to_string(i), "/hop" + std::to_string(i + 1));
        server->serve("/hop5", "far");
        // Five times the 0.3 seconds the time-out test allows, so a slow machine does not blur the
        // result.
        server->slow("/slow", std::chrono::milliseconds(1500), "{}");
        server->start();
    }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    static TestHttpServer* server;
};
TestHttpServer* HttpGet::server = nullptr;

TEST_F(HttpGet, AnswersWithinTheRules) {
    const Case cases[] = {
        {"a 200 body arrives whole", "/doc", true, R"({"a":"b"})"},
        {"404 is a failure", "/missing", false, ""},
        {"500 is a failure", "/broken", false, ""},
        {"a body one byte over the limit fails", "/big", false, ""},
        {"a body at the limit arrives", "/limit", true, nullptr},
        {"a redirect to http is followed", "/to-doc", true, R"({"a":"b"})"},
        {"a redirect to a file address is refused", "/to-file", false, ""},
        {"three redirects are followed", "/hop2", true, "far"},
        {"a fourth redirect fails", "/hop1", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const HttpResult r = httpGet(server->url(c.path));
        EXPECT_EQ(r.ok, c.ok) << r.error;
        if (c.ok && c.body) {
            EXPECT_EQ(r.body, c.body);
        }
        if (!c.ok) {
            // A failure must not hand out a partial body or the server's error page, such as the
            // "oops" sent with the 500.
            EXPECT_TRUE(r.body.empty());
            EXPECT_FALSE(r.error.empty());
        }
    }
}

TEST_F(HttpGet, OtherSchemesAndEmptyAddressesAreRefused) {
    for (const char* address : {"", "file:///etc/hostname", "ftp://127.0.0.1/x", "gopher://127.0.0.1/"}) {
        SCOPED_TRACE(address);
        EXPECT_FALSE(httpGet(address).ok);
    }
}

TEST_F(HttpGet, ASlowServerIsCutOffByTheTotalTimeOut) {
    HttpLimits limits;
    // Only the total time is changed; the other limits keep their defaults.
    limits.totalTimeoutSeconds = 0.3;
    const HttpResult r = httpGet(server->url("/slow"), limits);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("timed out"), std::string::npos) << r.error;
}

TEST_F(HttpGet, ABackgroundRequestDeliversItsResultWhenDone) {
    BackgroundGet get(server->url("/doc"), textLimits());
    while (!get.done()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Taken only after done() has turned true in the loop above.
    const HttpResult r = get.take();
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.body, R"({"a":"b"})");
}

}  // namespace

namespace {

// A server that holds its answer back until the test lets it go.
class HeldRequest : public ::testing::Test {
protected:
    void SetUp() override {
        server.hold("/held", held, R"({"late":"yes"})");
        server.start();
    }
    // Runs before the fixture's members are destroyed, and also when a check has failed, so the
    // answer is let go before the server is taken down.
    void TearDown() override { held->release(); }
    // Declared before the server, so it is destroyed after it.
    std::shared_ptr<testing_support::HeldAnswer> held = std::make_shared<testing_support::HeldAnswer>();
    TestHttpServer server;
};

TEST_F(HeldRequest, ACancelEndsTheRequestBeforeTheServerAnswers) {
    HttpCancel cancel;
    HttpResult r;
    // The worker writes r through a reference, so r may be read only after the join.
    std::thread worker([&] { r = httpGet(server.url("/held"), textLimits(), &cancel); });
    // Makes sure the cancel meets a request in progress and not one that has yet to start.
    held->waitUntilArrived();
    cancel.cancel();
    worker.join();
    // The server is still holding its answer here, so the cancel ended the request, not a reply.
    EXPECT_FALSE(held->hasAnswered());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "cancelled");
}

TEST_F(HeldRequest, DroppingABackgroundRequestDoesNotWaitForTheAnswer) {
    {
        // The inner block is the test: its end destroys the request while the server still holds
        // the answer, and that must return without one.
        BackgroundGet get(server.url("/held"), textLimits());
        held->waitUntilArrived();
        EXPECT_FALSE(get.done());
    }
    EXPECT_FALSE(held->hasAnswered());
}

}  // namespace
