#pragma once
// The shipped sample ad configuration, served on 127.0.0.1; "@BASE@" in the
// document becomes the server's own address once it listens.
#include <fstream>
#include <sstream>
#include <string>

#include "engine/net/test_http_server.h"

namespace testing_support {

class ServedSampleConfig {
public:
    /// `picture`, when given, is served as the campaign picture.
    explicit ServedSampleConfig(std::string picture = {}) {
        std::ifstream sample(std::string(TERMINUS_SOURCE_DIR) + "/assets/ads/sample-config.json");
        std::stringstream text;
        text << sample.rdbuf();
        config_ = text.str();
        http_.server.Get("/config.json", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(config_, "application/json");
        });
        if (!picture.empty()) {
            http_.server.Get("/promo.png", [picture = std::move(picture)](const httplib::Request&,
                                                                        httplib::Response& res) {
                res.set_content(picture, "image/png");
            });
        }
        http_.start();
        for (size_t at; (at = config_.find("@BASE@")) != std::string::npos;) config_.replace(at, 6, http_.url(""));
    }
    /// The document as served.
    const std::string& document() const { return config_; }
    std::string url() { return http_.url("/config.json"); }

private:
    std::string config_;
    TestHttpServer http_;
};

}  // namespace testing_support
