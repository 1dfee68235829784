#include "game/ads/ad_settings.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/assets.h"
#include "engine/core/log.h"

namespace game {

std::optional<BannerAdPos> bannerAdPosFromText(const std::string& t) {
    static const char* names[] = {"BOTTOM", "BOTTOMLEFT", "BOTTOMRIGHT", "TOP", "TOPLEFT", "TOPRIGHT"};
    for (int i = 0; i < 6; ++i)
        if (t == names[i]) return static_cast<BannerAdPos>(i);
    return std::nullopt;
}

std::optional<BigBannerAdPos> bigBannerAdPosFromText(const std::string& t) {
    static const char* names[] = {"TOPLEFT", "TOPRIGHT", "BOTTOMLEFT", "BOTTOMRIGHT"};
    for (int i = 0; i < 4; ++i)
        if (t == names[i]) return static_cast<BigBannerAdPos>(i);
    return std::nullopt;
}

namespace {

void readText(const nlohmann::json& j, const char* key, std::string& out) {
    if (auto it = j.find(key); it != j.end() && it->is_string()) out = it->get<std::string>();
}
template <class T>
void readNumber(const nlohmann::json& j, const char* key, T& out) {
    if (auto it = j.find(key); it != j.end() && it->is_number() && it->template get<double>() > 0)
        out = it->template get<T>();
}
// A position as its name or as its number.
template <class E>
void readPosition(const nlohmann::json& j, const char* key, E& out, std::optional<E> (*fromText)(const std::string&)) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_string()) {
        if (auto p = fromText(it->get<std::string>())) out = *p;
    } else if (it->is_number_integer()) {
        out = static_cast<E>(it->get<int32_t>());
    }
}

}  // namespace

AdSettings loadAdSettings(const std::filesystem::path& file) {
    AdSettings s;
    std::ifstream in(file);
    if (!in) return s;  // no file: a build without ads
    std::stringstream text;
    text << in.rdbuf();
    const auto j = nlohmann::json::parse(text.str(), nullptr, false);
    if (!j.is_object()) {
        engine::log::warning("ad settings " + file.string() + " are not a JSON object; ads stay off");
        return s;
    }
    readText(j, "url", s.url);
    readText(j, "UnityId", s.UnityId);
    readText(j, "AdmobInterstitialId", s.AdmobInterstitialId);
    readText(j, "AdmobRewardedId", s.AdmobRewardedId);
    readText(j, "AdmobBannerId", s.AdmobBannerId);
    readText(j, "BigBannerAdId", s.BigBannerAdId);
    if (auto it = j.find("IsTesting"); it != j.end() && it->is_boolean()) s.IsTesting = it->get<bool>();
    readPosition(j, "BannerAdPosition", s.BannerAdPosition, &bannerAdPosFromText);
    readPosition(j, "BigBannerAdPosition", s.BigBannerAdPosition, &bigBannerAdPosFromText);
    readText(j, "RateUsUrl", s.RateUsUrl);
    readNumber(j, "ConnectTimeoutSeconds", s.ConnectTimeoutSeconds);
    readNumber(j, "TotalTimeoutSeconds", s.TotalTimeoutSeconds);
    readNumber(j, "DemoAdLoadSeconds", s.DemoAdLoadSeconds);
    return s;
}

AdSettings loadShippedAdSettings() { return loadAdSettings(engine::assetPath("ads/settings.json")); }

}  // namespace game
