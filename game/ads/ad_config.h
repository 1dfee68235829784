#pragma once
// The remote configuration document: one JSON object whose members are all
// strings, read by member name into a record. Reading never throws: a body
// that is not such an object reads as an empty record.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/net/http_client.h"

namespace game {

// Members of the configuration document, in declaration order.
#define TERMINUS_SERVER_DATA_ADS_FIELDS(X)  \
    X(FirstPriorityMainMenuToLevel)         \
    X(SecondPriorityMainMenuToLevel)        \
    X(FirstPriorityLevelToLoading)          \
    X(SecondPriorityLevelToLoading)         \
    X(FirstPriorityPause)                   \
    X(SecondPriorityPause)                  \
    X(FirstPriorityLevelComplete)           \
    X(SecondPriorityLevelComplete)          \
    X(FirstPriorityLevelFail)               \
    X(SecondPriorityLevelFail)              \
    X(FirstPriorityGamePlayToMainMenu)      \
    X(SecondPriorityGamePlayToMainMenu)     \
    X(FirstPriorityRewarded)                \
    X(SecondPriorityRewarded)               \
    X(FirstPriorityBanner)                  \
    X(SecondPriorityBanner)                 \
    X(PlayButtonInstertitial)               \
    X(LevelButtonInstertitial)              \
    X(PauseButtonInstertitial)              \
    X(LevelCompleteInstertitial)            \
    X(LevelFailInstertitial)                \
    X(MainMenuInstertitial)                 \
    X(Rewarded)                             \
    X(GamePlayBanner)                       \
    X(OtherBanner)                          \
    X(FirstLoadingScreenNativeAd)           \
    X(MainMenuScreenNativeAd)               \
    X(CharacterSelectionScreenNativeAd)     \
    X(SecondLoadingScreenNativeAd)          \
    X(PausePanelNativeAd)                   \
    X(LevelCompletePanelNativeAd)           \
    X(LevelFailPanelNativeAd)               \
    X(ExitPanelNativeAd)                    \
    X(CompaignName)                         \
    X(CompaignURL)                          \
    X(CompaignImgURL)                       \
    X(ShowCompaign)                         \
    X(GPtoMM)

/// A switch member is on only for exactly "true".
inline bool isOn(const std::optional<std::string>& member) { return member && *member == "true"; }

/// The one warning line for a configuration body that is not a JSON object.
void warnDamagedConfig(const std::string& address);

/// Reads a downloaded body into a fresh record of type T, which provides
/// `static T fromJson(const nlohmann::json& object)`. An empty body gives a
/// fresh record; a body that is not a JSON object gives a fresh record and
/// sets `damaged`.
template <class T>
T readRecord(const std::string& body, bool* damaged = nullptr) {
    if (body.empty()) return T{};
    const auto j = nlohmann::json::parse(body, nullptr, false);
    if (!j.is_object()) {
        if (damaged) *damaged = true;
        return T{};
    }
    return T::fromJson(j);
}

/// The download step: GET `address` within the limits and read the body into
/// a record of type T, or a fresh one when the request fails. The request
/// failing is not reported (the fresh record says it all); a damaged body
/// writes one warning line.
template <class T>
T recordFromDownload(const engine::net::HttpResult& got, const std::string& address) {
    if (!got.ok) return T{};
    bool damaged = false;
    T record = readRecord<T>(got.body, &damaged);
    if (damaged) warnDamagedConfig(address);
    return record;
}

template <class T>
T DownloadData(const std::string& address, const engine::net::HttpLimits& limits) {
    return recordFromDownload<T>(engine::net::httpGet(address, limits), address);
}

}  // namespace game
