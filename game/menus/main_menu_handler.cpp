/*
 * Runs the main menu: button handlers open and close pop-up panels, change the player's record and
 * redraw the labels that show it. awake() claims the shared instances, hooks the Back action and
 * does the first-run step; start() then fills the labels, paints the buses and may go straight
 * into the garage. Cash and name come from the record, while happiness, earning and distance live
 * in the preference store. Work that finishes later, after a popup, tween or timer, goes through
 * callbacks holding engine references that are tested before use.
 */
#include "game/menus/main_menu_handler.h"

#include <charconv>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_routing.h"
#include "engine/store/pref_store.h"
#include "engine/tween/tween.h"
#include "game/ads/admob_monetization.h"
#include "game/ads/monetization_manager.h"
#include "game/ads/unity_monetization.h"
#include "game/core/first_run.h"
#include "game/core/game_manager.h"
#include "game/core/popup.h"
#include "game/core/pref_keys.h"
#include "game/garage/garage_record.h"
#include "game/menus/display_name.h"
#include "game/sound/audio_clips_source.h"
#include "game/sound/sound_manager.h"

namespace game {

namespace {

void show(const engine::Ref<engine::Object>& o, bool shown) {
    if (o) o->setActive(shown);
}
template <class C>
void show(const engine::Ref<C>& c, bool shown) {
    if (c) c->object().setActive(shown);
}

void openTwoStage(const engine::Ref<engine::Object>& panel, std::function<void()> afterFrame = {}) {
    if (panel) popup::open(*panel, std::move(afterFrame));
}
void closeTwoStage(const engine::Ref<engine::Object>& panel) {
    if (panel) popup::close(*panel);
}

// A whole number filling the whole text, or nothing.
std::optional<int> wholeNumber(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so the end pointer decides: "600"
    // gives 600, while "600 $" stops at the space and gives nothing. A number too large for an int
    // sets `ec` and gives nothing as well.
    if (ec != std::errc{} || ptr != end || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

// Falls back to the shared record while Gdata is unset, so a method called before awake() has a
// record to work on.
GameData& MainMenuHandler::record() const { return Gdata ? *Gdata : garageRecord(); }

// Twenty per missing point of happiness: at 70 it is (100 - 70) * 20 = 600, at 100 it is 0. Being
// static, it also serves callbacks that hold no menu.
int MainMenuHandler::RefillPrice() { return (100 - engine::prefs().getInt(keys::AvgHappiness)) * 20; }

void MainMenuHandler::awake() {
    if (instance.claim(*this)) CashDesk::instance.claim(*this);
    engine::input(world()).listen(engine::InputLayer::Panels, *this, [this](engine::InputEvents& in) { receive(in); });
    if (!Gdata) Gdata = &garageRecord();
    // The first-run step as soon as the menu exists, so nothing that looks
    // at an open main menu ever sees the record without its starting cash.
    if (isFirstRun()) {
        OnChangeNameBtnCLick();
        runFirstRun(record());
    }
}

void MainMenuHandler::receive(engine::InputEvents& in) {
    if (!in.pressed(engine::Action::Back)) return;
    // The garage first (its back button shows while it is open), else the first open panel.
    if (Back && Back->activeSelf()) {
        in.take(engine::Action::Back);
        CloseGarage();
        return;
    }
    using Close = void (MainMenuHandler::*)();
    // The order is the priority when several panels are active: with the shop and name panels both
    // up, Back closes the shop and the next press the name panel. A new panel needs its row here,
    // or Back will not close it.
    const std::pair<engine::Ref<engine::Object> MainMenuHandler::*, Close> panels[] = {
        {&MainMenuHandler::ModeSelection, &MainMenuHandler::CloseMode},
        {&MainMenuHandler::SettingsPanel, &MainMenuHandler::closeSettings},
        {&MainMenuHandler::InfoPanel, &MainMenuHandler::CloseInfo},
        {&MainMenuHandler::ProfilePanel, &MainMenuHandler::CloseProfile},
        {&MainMenuHandler::ShopPanel, &MainMenuHandler::CloseShop},
        {&MainMenuHandler::LeaderBoard, &MainMenuHandler::CLoseLeaderBoard},
        {&MainMenuHandler::NamePanel, &MainMenuHandler::CloseName}};
    for (const auto& [panel, close] : panels) {
        if ((this->*panel) && (this->*panel)->activeSelf()) {
            in.take(engine::Action::Back);
            (this->*close)();
            return;
        }
    }
}

void MainMenuHandler::start() {
    if (GameManager::instance && GameManager::instance->FromGamePlay) {
        // Cleared before the interstitial is asked for, so one return from play asks once.
        GameManager::instance->FromGamePlay = false;
        if (MonetizationManager::instance) MonetizationManager::instance->ShowInterstitialMediationGamePlayToMainMenu();
    }
    if (AudioClipsSource::Instance) {
        if (SoundManager* sound = SoundManager::Instance()) {
            sound->PlayBackgroundMusic(AudioClipsSource::Instance->MainMenuClip);
        }
    }
    ShowCash();
    RimsShow();
    Paint();
    // A new run starts from the layout's colours; the other buses get their
    // stored paint too, or browsing the garage would show them unpainted.
    paintAllStored(busM, colors);
    if (NameButton) ShowName(*NameButton);
    if (MonetizationManager::instance) {
        MonetizationManager::instance->HideBigBanner();
        MonetizationManager::instance->ShowBanner(record().OtherBanner);
    }
    if (openGarageOnStart) {
        openGarageOnStart = false;
        OpenGarage();
    }
    // The rewarded video's 50 cash shows in this menu's label while it is up.
    engine::Ref<MainMenuHandler> self(*this);
    if (MonetizationManager* ads = MonetizationManager::instance.get()) {
        // The manager keeps this callback, so it holds a reference and tests it instead of using
        // `this`. onDestroy() takes the callback away again.
        ads->onCashLabel = [self](const std::string& text) {
            if (self && self->Cash) self->Cash->text = text;
        };
    }
}

void MainMenuHandler::onDestroy() {
    if (MonetizationManager* ads = MonetizationManager::instance.get()) ads->onCashLabel = nullptr;
}

// ---- Mode choice and name

void MainMenuHandler::OnPlayBtnClick() {
    playButtonClick();
    openTwoStage(ModeSelection);
}

void MainMenuHandler::CloseMode() {
    playButtonClick();
    closeTwoStage(ModeSelection);
}

void MainMenuHandler::ModeSeletion(int Mode) {
    playButtonClick();
    if (!GameManager::instance) return;
    // Stored before the scene change, so the mode is already set when the next scene starts. Mode
    // 0 goes to the bus selection, any other value to the level selection.
    GameManager::instance->GameMode = Mode;
    // Highway has no level choice.
    GameManager::instance->ChangeScene(Mode == 0 ? sceneNames::BusSelection : sceneNames::LevelSelection);
}

void MainMenuHandler::OnChangeNameBtnCLick() {
    playButtonClick();
    if (NamePanel) popup::open(*NamePanel);
}

void MainMenuHandler::SaveName() {
    playButtonClick();
    if (!Name) return;
    const std::string text = Name->text;
    if (text.empty()) return;  // refused; the panel stays open
    GameData& data = record();
    // The record is written first: ShowName() reads the name back from it, and the save at the end
    // is to include it.
    data.PlayerName = text;
    data.SetPlayerName = true;
    CloseName();
    if (NameButton) ShowName(*NameButton);
    saveProgress();
}

void MainMenuHandler::CloseName() {
    playButtonClick();
    if (NamePanel) popup::close(*NamePanel);
}

void MainMenuHandler::ShowName(engine::Button& b) {
    if (engine::Text* label = b.object().getInChildren<engine::Text>(true)) {
        label->text = displayName(record().PlayerName);
    }
}

// ---- Settings

void MainMenuHandler::openSettings() {
    playButtonClick();
    openTwoStage(SettingsPanel);
}

void MainMenuHandler::closeSettings() {
    playButtonClick();
    closeTwoStage(SettingsPanel);
}

void MainMenuHandler::EffectsEnable() {
    playButtonClick();
    // The flag flips first, then the button's face and the sound manager both follow the new
    // value. With no manager present the flag still changes.
    effectStatus = !effectStatus;
    if (EffectsButton) {
        if (auto* face = EffectsButton->get<engine::Image>()) {
            face->sprite = effectStatus ? EffectButtonEnable : EffectButtonDisable;
        }
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->EffectsEnabled(effectStatus);
}

void MainMenuHandler::MusicEnable() {
    playButtonClick();
    musicStatus = !musicStatus;
    if (MusicButton) {
        if (auto* face = MusicButton->get<engine::Image>()) {
            face->sprite = musicStatus ? MusicButtonEnable : MusicButtonDisable;
        }
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->MusicEnabled(musicStatus);
}

// ---- Information and profile

void MainMenuHandler::OpenInfo() {
    playButtonClick();
    openTwoStage(InfoPanel);
}

void MainMenuHandler::CloseInfo() {
    playButtonClick();
    closeTwoStage(InfoPanel);
}

// The texts come from two places: name and unlocked buses from the record, the other three from
// the preference store. It runs on each opening, so the panel shows the values of that moment.
void MainMenuHandler::fillProfile() {
    const auto& store = engine::prefs();
    const GameData& data = record();
    if (ProfileHappiness) ProfileHappiness->text = std::to_string(store.getInt(keys::AvgHappiness)) + "%";
    if (ProfileName) ProfileName->text = displayName(data.PlayerName);
    if (ProfileEarning) {
        std::string earning = "$";  // appended: GCC 12 warns falsely on "$" + text
        earning += std::to_string(store.getInt(keys::Earning));
        ProfileEarning->text = earning;
    }
    if (ProfileDistance) ProfileDistance->text = std::to_string(store.getInt(keys::Distance)) + "m";
    if (ProfileBuses) ProfileBuses->text = std::to_string(data.BusesUnlocked);
}

void MainMenuHandler::OpenProfile() {
    playButtonClick();
    engine::Ref<MainMenuHandler> self(*this);
    openTwoStage(ProfilePanel, [self] {
        if (self) self->fillProfile();
    });
}

void MainMenuHandler::CloseProfile() {
    playButtonClick();
    closeTwoStage(ProfilePanel);
}

// ---- Shop

void MainMenuHandler::OpenShop() {
    playButtonClick();
    if (!ShopPanel) return;
    // The callback takes only these three references and the static RefillPrice(), so it does not
    // need the menu itself. The price it writes is the number RefillHappiness() later reads back
    // from the label.
    engine::Ref<engine::Text> price = ShopHappinessText;
    engine::Ref<engine::Button> refill = RefillButton;
    engine::Ref<engine::Text> note = RefillNote;
    popup::open(*ShopPanel, [price, refill, note] {
        if (price) price->text = std::to_string(RefillPrice());
        // Pressing it still behaves as ever; it only looks spent at 100%.
        const bool nothingToRefill = RefillPrice() <= 0;
        if (refill) refill->dimmed = nothingToRefill;
        if (note) note->text = nothingToRefill ? engine::lang::N_("Already 100% happy") : "";
    });
}

void MainMenuHandler::CloseShop() {
    playButtonClick();
    if (ShopPanel) popup::close(*ShopPanel);
}

void MainMenuHandler::RefillHappiness() {
    playButtonClick();
    // Pressed before the frame has grown, the label still holds the scene's
    // placeholder: nothing to compare with yet.
    const auto shown = ShopHappinessText ? wholeNumber(ShopHappinessText->text) : std::nullopt;
    if (!shown) return;
    // Compared with the price on the label: 599 in cash against a shown 600 brings the popup,
    // exactly 600 is enough.
    if (record().Cash < *shown) {
        InsufficientCashShow();
        return;
    }
    // Has to come before the happiness is set: RefillPrice() reads the stored value, and at 100
    // the deduction would be 0.
    deduction(RefillPrice());
    engine::prefs().setInt(keys::AvgHappiness, 100);
    CloseShop();
}

void MainMenuHandler::RewardedVideo() {
    playButtonClick();
    if (!rewardedVideoReady()) showNotice(engine::lang::N_("No video available right now"), 2.f);
    if (MonetizationManager::instance) MonetizationManager::instance->ShowRewardedVideoMediation();
}

bool MainMenuHandler::rewardedVideoReady() const {
    const MonetizationManager* ads = MonetizationManager::instance.get();
    const GameData& data = record();
    if (!ads || !data.RewardedVideoServer) return false;
    // Returns at the first network with a loaded video. An unset priority becomes an empty string,
    // which matches neither name, so it is passed over.
    for (const std::optional<std::string>* priority : {&data.FirstPriorityRewarded, &data.SecondPriorityRewarded}) {
        const std::string network = priority->value_or("");
        if (network == "Admob" && ads->AdmobV && ads->AdmobV->AdmobRewardedLoaded()) return true;
        if (network == "Unity" && ads->UnityV && ads->UnityV->UnityRewardedLoaded()) return true;
    }
    return false;
}

void MainMenuHandler::showNotice(const std::string& text, float seconds) {
    if (!MenuNotice) return;
    MenuNotice->text = text;
    MenuNotice->object().setActive(true);
    // A newer notice keeps the screen for its own full time.
    const int serial = ++noticeSerial_;
    engine::Ref<MainMenuHandler> self(*this);
    invoke("HideMenuNotice", seconds, [self, serial] {
        if (self && self->MenuNotice && self->noticeSerial_ == serial) self->MenuNotice->object().setActive(false);
    });
}

// ---- Leaderboard (local entries only)

void MainMenuHandler::setMenuButtonsShown(bool shown) {
    show(WatchVideo, shown);
    show(NameButton, shown);
    show(ShopButton, shown);
    show(LikeButton, shown);
    // The garage's close() and CloseGarage() switch the same parts except this one, which they
    // leave as it is.
    show(Cashbtn, shown);
    show(Bar, shown);
}

void MainMenuHandler::OpenLeaderBoard() {
    playButtonClick();
    setMenuButtonsShown(false);
    showLeaderboard(LeaderRows, placePlayer(LeaderEntries, record().PlayerName, record().TotalScores));
    if (LeaderBoard) popup::open(*LeaderBoard);
}

void MainMenuHandler::CLoseLeaderBoard() {
    playButtonClick();
    if (!LeaderBoard) return;
    engine::Ref<MainMenuHandler> self(*this);
    popup::close(*LeaderBoard, [self] {
        if (self) self->setMenuButtonsShown(true);
    });
}

void MainMenuHandler::RateUsButtonClick() {
    playButtonClick();
    if (RateUsAndroid.empty()) {
        engine::log::warning("rate-us link is not set; nothing to open");
        showNotice(engine::lang::N_("Rating is not available in this build"), 2.f);
        return;
    }
    // Calling an empty std::function throws, so openUrl is tested first; unset and refused end in
    // the same notice.
    if (!openUrl || !openUrl(RateUsAndroid)) {
        engine::log::warning("could not open the rate-us link " + RateUsAndroid);
        showNotice(engine::lang::N_("Could not open the store page"), 2.f);
    }
}

// ---- Cash

void MainMenuHandler::ShowCash() {
    if (Cash) Cash->text = std::to_string(record().Cash);
}

void MainMenuHandler::deduction(int cost) {
    // Nothing here checks the balance: the caller compares the cash first, as RefillHappiness()
    // does. The record changes first so that the label and the save see the new sum.
    record().Cash -= cost;
    ShowCash();
    saveProgress();
}

void MainMenuHandler::InsufficientCashShow() {
    if (!InsufficientCash) return;
    InsufficientCash->setActive(true);
    engine::Ref<MainMenuHandler> self(*this);
    engine::tween::scale(*InsufficientCash, 1.f, popup::kSeconds)
        .setEase(engine::Ease::OutBounce)
        .onComplete([self] {
            // Once grown, the popup stays for one second and then shrinks away. The menu may be
            // destroyed at either step, so each callback tests the reference.
            if (self) self->invoke("InsufficientCashHide", 1.f, [self] {
                if (self) self->InsufficientCashHide();
            });
        });
}

void MainMenuHandler::InsufficientCashHide() {
    if (!InsufficientCash) return;
    // The panel itself is captured, so it is switched off even when the menu is gone by the end of
    // the tween, and not before the shrinking is done.
    engine::Ref<engine::Object> panel = InsufficientCash;
    engine::tween::scale(*InsufficientCash, 0.f, popup::kSeconds)
        .setEase(engine::Ease::InBounce)
        .onComplete([panel] {
            if (panel) panel->setActive(false);
        });
}

}  // namespace game
