/*
 * Makes the main menu and the level selection reachable by name through the engine's reflection.
 * Each registerClass call starts a chain in which a text name is tied to a pointer to a data
 * member or to a method. The compiler checks the pointer but not the text, so a renamed member
 * stops the build until its pointer is changed, while the text stays as it was until someone edits
 * it by hand.
 */
#include "game/menus/menus_reflect.h"

#include "engine/core/reflect.h"
#include "game/menus/level_selection_handler.h"
#include "game/menus/main_menu_handler.h"

namespace game {

// Nothing here registers itself at program start; the names exist only once this has been called.
void registerMenusReflection() {
    using engine::reflect::registerClass;
    using M = MainMenuHandler;
    // The names repeat the members letter for letter, unusual spellings such as "ModeSeletion"
    // included. ModeSeletion and deduction take an int, the other ops nothing. loop and close are
    // registered beside OpenGarage, which runs both: called alone, loop shows the bus in view
    // without touching the menu buttons or the camera.
    registerClass<M>("MainMenuHandler")
        .field("ModeSelection", &M::ModeSelection)
        .field("NamePanel", &M::NamePanel)
        .field("SettingsPanel", &M::SettingsPanel)
        .field("InfoPanel", &M::InfoPanel)
        .field("ProfilePanel", &M::ProfilePanel)
        .field("ShopPanel", &M::ShopPanel)
        .field("LeaderBoard", &M::LeaderBoard)
        .field("NameButton", &M::NameButton)
        .field("Name", &M::Name)
        .field("SaveNamebtn", &M::SaveNamebtn)
        .field("LikeButton", &M::LikeButton)
        .field("ShopButton", &M::ShopButton)
        .field("WatchVideo", &M::WatchVideo)
        .field("Bar", &M::Bar)
        .field("EffectsButton", &M::EffectsButton)
        .field("MusicButton", &M::MusicButton)
        .field("Cash", &M::Cash)
        .field("Cashbtn", &M::Cashbtn)
        .field("ProfileName", &M::ProfileName)
        .field("ProfileBuses", &M::ProfileBuses)
        .field("ProfileEarning", &M::ProfileEarning)
        .field("ProfileDistance", &M::ProfileDistance)
        .field("ProfileHappiness", &M::ProfileHappiness)
        .field("ShopHappinessText", &M::ShopHappinessText)
        .field("musicStatus", &M::musicStatus)
        .field("effectStatus", &M::effectStatus)
        .field("RateUsAndroid", &M::RateUsAndroid)
        .field("InsufficientCash", &M::InsufficientCash)
        .field("buses", &M::buses)
        .field("Rims0", &M::Rims0)
        .field("Rims1", &M::Rims1)
        .field("Rims2", &M::Rims2)
        .field("Rims3", &M::Rims3)
        .field("NextBus", &M::NextBus)
        .field("PreviousBus", &M::PreviousBus)
        .field("Back", &M::Back)
        .op("OnPlayBtnClick", &M::OnPlayBtnClick)
        .op("CloseMode", &M::CloseMode)
        .op("ModeSeletion", &M::ModeSeletion)
        .op("OnChangeNameBtnCLick", &M::OnChangeNameBtnCLick)
        .op("SaveName", &M::SaveName)
        .op("CloseName", &M::CloseName)
        .op("openSettings", &M::openSettings)
        .op("closeSettings", &M::closeSettings)
        .op("EffectsEnable", &M::EffectsEnable)
        .op("MusicEnable", &M::MusicEnable)
        .op("OpenInfo", &M::OpenInfo)
        .op("CloseInfo", &M::CloseInfo)
        .op("OpenProfile", &M::OpenProfile)
        .op("CloseProfile", &M::CloseProfile)
        .op("OpenShop", &M::OpenShop)
        .op("CloseShop", &M::CloseShop)
        .op("RefillHappiness", &M::RefillHappiness)
        .op("RewardedVideo", &M::RewardedVideo)
        .op("OpenLeaderBoard", &M::OpenLeaderBoard)
        .op("CLoseLeaderBoard", &M::CLoseLeaderBoard)
        .op("RateUsButtonClick", &M::RateUsButtonClick)
        .op("deduction", &M::deduction)
        .op("InsufficientCashShow", &M::InsufficientCashShow)
        .op("InsufficientCashHide", &M::InsufficientCashHide)
        .op("RimsShow", &M::RimsShow)
        .op("Paint", &M::Paint)
        .op("OpenGarage", &M::OpenGarage)
        .op("loop", &M::loop)
        .op("close", &M::close)
        .op("NextBusButton", &M::NextBusButton)
        .op("PreviousBusButton", &M::PreviousBusButton)
        .op("CloseGarage", &M::CloseGarage);

    using L = LevelSelectionHandler;
    // Back is a method here and goes in as an op, while the main menu's Back is an object and goes
    // in as a field.
    registerClass<L>("LevelSelectionHandler")
        .field("levelButtons", &L::levelButtons)
        .field("levelImages", &L::levelImages)
        .op("CityLevels", &L::CityLevels)
        .op("HighwayLevels", &L::HighwayLevels)
        .op("Back", &L::Back);
}

}  // namespace game
