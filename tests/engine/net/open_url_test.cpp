// Which addresses are opened, and how the opener is started.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/net/open_url.h"

namespace {

struct UrlCase {
    const char* address;
    bool opened;
};

// The scheme is compared without regard to case. An address with a space or a newline is refused
// even when its scheme is allowed, and so is one with no scheme, such as "--help", which a program
// could read as an option.
const UrlCase kUrls[] = {
    {"https://example.org/page?a=1&b=2", true},
    {"http://example.org", true},
    {"HTTPS://example.org", true},
    {"market://details?id=com.example.bus", true},
    {"file:///etc/passwd", false},
    {"javascript:alert(1)", false},
    {"--help", false},
    {"example.org", false},
    {"https://example.org/\nrm -rf ~", false},
    {"https://a b", false},
    {"", false},
};

}  // namespace

TEST(OpenUrl, OpensOnlyWebAndStoreLinksAsOneArgument) {
    std::vector<std::string> spawned;
    // Stands in for the real opener, so no program is started and each address that would be
    // opened is recorded.
    engine::setUrlOpener([&](const std::string& address) {
        spawned.push_back(address);
        return true;
    });
    for (const UrlCase& c : kUrls) {
        SCOPED_TRACE(c.address);
        spawned.clear();
        // A new capture for each address, so a refusal logged for an earlier one cannot satisfy
        // this check.
        engine::log::Capture capture;
        EXPECT_EQ(engine::openUrl(c.address), c.opened);
        if (c.opened) {
            // An assert, because the next line reads the first element.
            ASSERT_EQ(spawned.size(), 1u);
            EXPECT_EQ(spawned[0], c.address);
        } else {
            EXPECT_TRUE(spawned.empty());
            EXPECT_TRUE(capture.contains("refused to open"));
        }
    }
    // The opener set above refers to this test's local vector, so it must not stay in place after
    // the test returns.
    engine::setUrlOpener(nullptr);
}
