/*
 * Reads the ad settings from JSON into a record that starts with its defaults. A field is
 * overwritten only when its key holds a usable type, so one bad entry costs that entry and not the
 * file. A missing file is silent, while an unreadable one or one that is no JSON object is logged;
 * in these cases the untouched defaults, with their empty url, are returned.
 */
#include "game/ads/ad_settings.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/assets.h"
#include "engine/core/bounded_file.h"
#include "engine/core/log.h"

namespace game {

std::optional<BannerAdPos> bannerAdPosFromText(const std::string& t) {
    // The index is the enum value, so this list must keep the order of BannerAdPos: "TOP" is 3.
    // The match is exact, including case.
    static const char* names[] = {"BOTTOM", "BOTTOMLEFT", "BOTTOMRIGHT", "TOP", "TOPLEFT", "TOPRIGHT"};
    for (int i = 0; i < 6; ++i)
        if (t == names[i]) return static_cast<BannerAdPos>(i);
    return std::nullopt;
}

std::optional<BigBannerAdPos> bigBannerAdPosFromText(const std::string& t) {
    // The order differs from the small banner's: "TOPLEFT" is 0 here and 4 there.
    static const char* names[] = {"TOPLEFT", "TOPRIGHT", "BOTTOMLEFT", "BOTTOMRIGHT"};
    for (int i = 0; i < 4; ++i)
        if (t == names[i]) return static_cast<BigBannerAdPos>(i);
    return std::nullopt;
}

namespace {

void readText(const nlohmann::json& j, const char* key, std::string& out) {
    if (auto it = j.find(key); it != j.end() && it->is_string()) out = it->get<std::string>();
}
// A duration in seconds, taken within [lo, hi]: one past either end is held
// there with a warning; one that is no positive number keeps the default.
template <class T>
void readSeconds(const nlohmann::json& j, const char* key, T& out, double lo, double hi,
                 const std::filesystem::path& file) {
    const auto it = j.find(key);
    // Zero and negative numbers leave here without a warning, so they are not raised to `lo` by
    // the clamp below.
    if (it == j.end() || !it->is_number() || !(it->template get<double>() > 0)) return;
    const double given = it->template get<double>();
    // With limits 0.1 and 10, a given 20 becomes 10 and 0.05 becomes 0.1; a value already in range
    // compares equal and logs nothing.
    const double held = std::clamp(given, lo, hi);
    if (held != given) {
        engine::log::warning("ad settings " + file.string() + ": \"" + key + "\" " + it->dump() + " is held to " +
                             nlohmann::json(held).dump() + " s");
    }
    out = static_cast<T>(held);
}
// A position as its name or as its number.
template <class E>
void readPosition(const nlohmann::json& j, const char* key, E& out, std::optional<E> (*fromText)(const std::string&)) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_string()) {
        if (auto p = fromText(it->get<std::string>())) out = *p;
    } else if (it->is_number_integer()) {
        // No range check: an unlisted number is stored as it is, and the adapters' position
        // lookups turn it down later. A number written as 2.0 is not an integer and is ignored.
        out = static_cast<E>(it->get<int32_t>());
    }
}

}  // namespace

AdSettings loadAdSettings(const std::filesystem::path& file) {
    AdSettings s;
    const engine::SmallFile read = engine::readSmallFile(file);
    // Tested before ok(), so that an absent file returns without the warning.
    if (read.missing) return s;  // no file: a build without ads
    if (!read.ok()) {
        engine::log::warning("cannot read the ad settings " + file.string() + " (" + read.error + "); ads stay off");
        return s;
    }
    // With exceptions switched off, malformed text yields a discarded value, which is no object
    // either; the one test below covers both cases.
    const auto j = nlohmann::json::parse(read.text, nullptr, false);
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
    // The first frame waits on the configuration request: its time-outs
    // are held to what a player would sit through.
    readSeconds(j, "ConnectTimeoutSeconds", s.ConnectTimeoutSeconds, 0.1, 10.0, file);
    readSeconds(j, "TotalTimeoutSeconds", s.TotalTimeoutSeconds, 0.1, 15.0, file);
    readSeconds(j, "DemoAdLoadSeconds", s.DemoAdLoadSeconds, 0.01, 30.0, file);
    return s;
}

AdSettings loadShippedAdSettings() { return loadAdSettings(engine::assetPath("ads/settings.json")); }

}  // namespace game
