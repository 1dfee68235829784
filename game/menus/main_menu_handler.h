#pragma once
// The main menu: cash and name, menu music, the pop-up panels (mode choice,
// name, settings, information, profile, shop, leaderboard, rate-us), the
// cash operations the garage shares, and the garage mode with the bus on show.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/instance.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/input/input_receiver.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/core/game_data.h"
#include "game/garage/bus_appearance.h"
#include "game/garage/cash_desk.h"
#include "game/menus/leaderboard.h"

namespace game {

class GaragePanel;

class MainMenuHandler : public CashDesk {
public:
    static inline engine::Instance<MainMenuHandler> instance;

    /// Opens an address with the system; set by the application (the menu
    /// never opens anything itself). True when the address was handed over.
    static inline std::function<bool(const std::string& address)> openUrl;


    /// Where the fixed garage view puts the main camera.
    static constexpr engine::Vec3 kGarageCameraPosition{-15.42f, 287.4f, -103.6f};
    static constexpr engine::Vec3 kGarageCameraEuler{14.4f, 66.80901f, -0.062f};

    GameData* Gdata = nullptr;

    // Panels: child 0 is the frame (child 2 for the leaderboard)
    engine::Ref<engine::Object> ModeSelection, NamePanel, SettingsPanel, InfoPanel, ProfilePanel, ShopPanel,
        LeaderBoard;
    engine::Ref<engine::Button> NameButton;  // the player's name in its first child text
    engine::Ref<engine::InputField> Name;
    engine::Ref<engine::Button> SaveNamebtn;
    engine::Ref<engine::Button> LikeButton, ShopButton, WatchVideo;
    engine::Ref<engine::Object> Bar;
    engine::Ref<engine::Button> EffectsButton, MusicButton;
    engine::SpriteRef EffectButtonEnable, EffectButtonDisable, MusicButtonEnable, MusicButtonDisable;
    engine::Ref<engine::Text> Cash;
    engine::Ref<engine::Image> Cashbtn;
    engine::Ref<engine::Text> ProfileName, ProfileBuses, ProfileEarning, ProfileDistance, ProfileHappiness;
    engine::Ref<engine::Text> ShopHappinessText;
    bool musicStatus = true;
    bool effectStatus = true;
    std::string RateUsAndroid;  // the store page; empty opens nothing

    // Presentation around the handlers
    engine::Ref<engine::Button> RefillButton;   // dimmed while there is nothing to refill
    engine::Ref<engine::Text> RefillNote;       // says so
    engine::Ref<engine::Text> MenuNotice;       // a short message over the menu ("No video available right now")
    std::vector<LeaderEntry> LeaderEntries;     // the fixed local entries, highest first
    std::vector<LeaderRowView> LeaderRows;      // one more row than entries: the player's

    // Cash operations shared with the garage
    engine::Ref<engine::Object> InsufficientCash;  // the popup, scale 0 and hidden at first

    // The buses on show and their appearance
    std::vector<engine::Ref<engine::Object>> buses;  // one model per bus
    RimHolders Rims0, Rims1, Rims2, Rims3;
    std::array<engine::MaterialRef, 4> busM{};
    std::array<engine::Color, 7> colors{};  // [0]-[3] own colours, [4]-[6] paints 1-3

    // The garage mode
    std::vector<engine::Ref<game::GaragePanel>> GaragePanel;  // index = bus number
    engine::Ref<engine::Object> NextBus, PreviousBus, Back;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Behaviour> cameraAnimation;  // switched off in the garage

    // Mode choice and panels
    void OnPlayBtnClick();
    void CloseMode();
    void ModeSeletion(int Mode);
    void OnChangeNameBtnCLick();
    void SaveName();
    void CloseName();
    void openSettings();
    void closeSettings();
    void EffectsEnable();
    void MusicEnable();
    void OpenInfo();
    void CloseInfo();
    void OpenProfile();
    void CloseProfile();
    void OpenShop();
    void CloseShop();
    void RefillHappiness();
    void RewardedVideo();
    void OpenLeaderBoard();
    void CLoseLeaderBoard();
    void RateUsButtonClick();
    /// The player's name into the first text among the button's children.
    void ShowName(engine::Button& b);

    // Cash
    void deduction(int cost) override;
    void InsufficientCashShow() override;
    void InsufficientCashHide();
    /// The cash text from the record.
    void ShowCash() override;

    // Appearance of the bus in view
    void RimsShow();
    void Paint();

    // Garage mode
    void OpenGarage();
    void loop();
    void close();
    void NextBusButton();
    void PreviousBusButton();
    void CloseGarage();

    /// (100 - "AvgHappiness") x 20.
    static int RefillPrice();
    /// True when a rewarded video of either network in the configured order is loaded.
    bool rewardedVideoReady() const;
    /// Shows `text` in the menu notice for `seconds`.
    void showNotice(const std::string& text, float seconds);

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    /// Esc or the controller's B closes what is open.
    void receive(engine::InputEvents& in);
    GameData& record() const;
    void setMenuButtonsShown(bool shown);
    void fillProfile();
    int noticeSerial_ = 0;
};

}  // namespace game
