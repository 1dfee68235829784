/*
 * Turns what the level's rules report into panels, pay-outs and HUD changes. A trip ends in Win or
 * Lose, which share the tripFinished_ latch: the first call computes the figures, updates the
 * preferences and the game record, and opens a result panel. Panels go through openPanel and
 * closePanel, which scale a frame and switch the global time scale, so each way out of a panel has
 * to bring time back to 1. OpenSOS records how the SOS panel came up, and Lose later reads that to
 * name the reason for the loss.
 */
#include "game/level_ui/ui_manager.h"

#include <string>

#include "engine/core/saturating.h"
#include "engine/core/world.h"
#include "engine/input/input_routing.h"
#include "engine/store/pref_store.h"
#include "engine/tween/tween.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/ads/monetization_manager.h"
#include "game/core/game_manager.h"
#include "game/core/persistent_data_manager.h"
#include "game/core/pref_keys.h"
#include "game/core/shared_record.h"
#include "game/level/backcheck1.h"
#include "game/level/bus_stats_handler.h"
#include "game/level/patrol_full.h"
#include "game/level_ui/objective_line.h"
#include "game/level_ui/trip_results.h"
#include "game/sound/audio_clips_source.h"
#include "game/sound/sound_manager.h"

namespace game {

namespace {
// Never 0: timers, tweens and the focus handling must keep running.
constexpr float kPausedTimeScale = 0.000001f;
constexpr float kSosTimeScale = 0.0000001f;
// At this scale a minute spent on a result panel is 60 x 0.00001 = 0.0006 seconds of game time.
constexpr float kResultTimeScale = 0.00001f;

constexpr float kPanelSeconds = 0.6f;
constexpr float kDashboardShownY = -185.f;
// Hiding slides the dashboard down by 148 units, from -185 to -333.
constexpr float kDashboardHiddenY = -333.f;
constexpr float kDashboardSeconds = 2.f;
constexpr float kPopUpSeconds = 0.6f;
constexpr float kPopUpDriftSeconds = 5.f;
constexpr float kPopUpTopY = 430.f;
// Added to the fuel used to give the SOS price, and also passed to the station when the refuel is
// bought.
constexpr int kSosSurcharge = 50;

// Falls back to the shared record when no GameManager holds one, so pay-outs also work in a level
// started on its own.
GameData& record() {
    if (GameManager::instance && GameManager::instance->Gdata) return *GameManager::instance->Gdata;
    return sharedGameData();
}

// Call it after changing the record: the changes made through record() are only in memory until
// then.
void saveRecord() {
    if (PersistentDataManager::instance) {
        PersistentDataManager::instance->SaveData();
    } else {
        storeGameData(record());
    }
}

// Takes a pointer to a member of AudioClipsSource, so the clip is looked up only once the source
// is known to exist. Without a source or a sound manager nothing plays.
void playEffect(engine::ClipRef AudioClipsSource::*clip) {
    if (!AudioClipsSource::Instance) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect((*AudioClipsSource::Instance).*clip);
}

void setTimeScale(float s) { engine::world().time().timeScale = s; }

void changeScene(const std::string& name) {
    if (GameManager::instance) {
        GameManager::instance->ChangeScene(name);
    } else {
        engine::world().loadScene(name);
    }
}

// Adds a pay-out's distance and happiness to the lifetime statistics.
void recordTripStats(const TripFigures& f) {
    auto& store = engine::prefs();
    store.setInt(keys::Distance, engine::saturatingAdd(store.getInt(keys::Distance), f.Dm));
    // Each trip weighs as much as the whole stored past: a stored 80 and a trip of 91 give 171 / 2
    // = 85.
    store.setInt(keys::AvgHappiness, averageHappiness(store.getInt(keys::AvgHappiness), f.Hp));
}

// Labels that are not wired are skipped, so callers need no checks of their own.
void setText(const engine::Ref<engine::Text>& t, std::string s) {
    if (t) t->text = std::move(s);
}
void setText(const engine::Ref<engine::Text>& t, engine::lang::Message m) {
    if (t) t->set(std::move(m));
}
}  // namespace

void UIManager::awake() {
    // The LevelOutcomes slot is claimed only after the UIManager slot, so both lead to the same
    // object.
    if (instance.claim(*this)) LevelOutcomes::instance.claim(*this);
    listenToKeys();
}

void UIManager::outOfFuel() {
    // Back to driving or a respawn would leave the bus stranded.
    if (SOSBack) SOSBack->interactable = false;
    // Both buttons must be locked before OpenSOS runs: without a PatrolFull it recognises a dry
    // tank by exactly these two locks.
    if (SOSRespawn) SOSRespawn->interactable = false;
    OpenSOS();
}

void UIManager::stopTaken(int cityLevel, std::string_view tag) {
    if (StopNotice::instance) StopNotice::instance->stopTaken(cityLevel, tag);
}

// Leaves quitting as the one way out of the SOS panel.
void UIManager::refuelUnaffordable() {
    for (auto* button : {SOSRefuel.get(), SOSBack.get(), SOSRespawn.get()}) {
        if (button) button->interactable = false;
    }
    if (SOSQuit) SOSQuit->interactable = true;
}

void UIManager::start() { Player = world().findWithTag("Player"); }

void UIManager::update() {
    // The bus is activated by the level's own start, which may run after ours.
    if (!Player) Player = world().findWithTag("Player");
    showEngineFace();
}

void UIManager::listenToKeys() {
    const auto open = [](const engine::Ref<engine::Object>& panel) { return panel && panel->activeSelf(); };
    engine::InputRouter& input = engine::input(world());
    input.listen(engine::InputLayer::Panels, *this, [this, open](engine::InputEvents& in) {
        // The panel is tested before the key is taken, so with the panel shut the press stays
        // available to the HUD listener, which opens it.
        if (open(PausePanel) && in.take(engine::Action::Pause)) ClosePause();
    });
    input.listen(engine::InputLayer::Hud, *this, [this, open](engine::InputEvents& in) {
        // Handled before the panel check below, so the horn also sounds while a panel is open or
        // the trip is over.
        if (in.take(engine::Action::Horn)) Horn();
        if (open(PausePanel) || open(SoSPanel) || open(WinPanel) || open(LosePanel) || tripFinished_) return;
        if (in.take(engine::Action::Pause)) OpenPause();
    });
}

void UIManager::showEngineFace() {
    if (!Enginebtn) return;
    auto* image = Enginebtn->get<engine::Image>();
    if (!image) return;
    // Without a player or a vehicle controller the engine counts as stopped and the face shows
    // EngineOn.
    const auto* vehicle = Player ? Player->get<engine::VehicleController>() : nullptr;
    // The face offers the opposite of the engine's state.
    image->overrideSprite = vehicle && vehicle->engineRunning() ? EngineOff : EngineOn;
}

// ---- panels -------------------------------------------------------------

void UIManager::openPanel(const engine::Ref<engine::Object>& panel, const engine::Ref<engine::Object>& frame,
                          float openTimeScale, std::function<void()> opened) {
    // With either part unwired nothing opens: time keeps its scale and the opened callback never
    // runs.
    if (!panel || !frame) return;
    panel->setActive(true);
    // A close still running would otherwise fight the opening.
    engine::tween::kill(*frame);
    // The tween can outlast this object, so its callback holds a Ref and tests it. The opened
    // callbacks passed in rely on that test when they use self directly.
    engine::Ref<UIManager> self(*this);
    engine::tween::scale(*frame, 1.f, kPanelSeconds)
        .setEase(engine::Ease::OutBounce)
        .onComplete([self, openTimeScale, opened = std::move(opened)] {
            if (!self) return;
            // Time slows only once the frame has reached full size, not while it is still bouncing
            // in.
            setTimeScale(openTimeScale);
            if (opened) opened();
        });
}

void UIManager::closePanel(const engine::Ref<engine::Object>& panel, const engine::Ref<engine::Object>& frame) {
    // Comes before the wiring check, so play resumes even if there is no panel to close.
    setTimeScale(1.f);
    if (!panel || !frame) return;
    // An opening still running must not lower the time scale after this close.
    engine::tween::kill(*frame);
    // The panel stays active until the frame has shrunk, so for those 0.6 seconds the key
    // listeners still see it as open.
    engine::Ref<engine::Object> target(*panel);
    engine::tween::scale(*frame, 0.f, kPanelSeconds).setEase(engine::Ease::InBounce).onComplete([target] {
        if (target) target->setActive(false);
    });
}

void UIManager::hideHudAndRest(float timeScale) {
    // Scaled to nothing rather than deactivated, so the objects under the HUD root stay active.
    if (Main) Main->setLocalScale(0.f);
    // The mirror views are cameras outside the HUD's tree: they go with it.
    for (const auto& m : Mirror) {
        if (m) m->setActive(false);
    }
    if (MiniMap) MiniMap->setActive(false);
    setTimeScale(timeScale);
}

// ---- trip results ---------------------------------------------------------

void UIManager::Win(float Happiness, float distance) {
    if (tripFinished_) return;
    tripFinished_ = true;
    playEffect(&AudioClipsSource::LevelSuccessClip);
    GameManager* director = GameManager::instance.get();
    // Without a GameManager the trip counts as Highway, level 0, so no city level is reported as
    // won.
    const int mode = director ? director->GameMode : 0;
    const int level = director ? director->CityLevels : 0;
    if (mode == 1 && director) director->WinLevel(level);

    TripOutcome trip;
    trip.gauge = Happiness;
    trip.distance = distance;
    trip.win = true;
    trip.gameMode = mode;
    trip.passengers = Backcheck1::instance ? Backcheck1::instance->TotalPassengers : 0;
    const TripFigures f = computeTrip(trip);
    recordTripStats(f);

    setText(EarningText, std::to_string(f.E));
    // This label shows the multiplier, such as 1.5, not the happiness percentage.
    setText(HappinessText, formatGeneral(f.M));
    auto& store = engine::prefs();
    store.setInt(keys::Earning, engine::saturatingAdd(store.getInt(keys::Earning), f.T));
    GameData& data = record();
    data.Cash = engine::saturatingAdd(data.Cash, f.T);
    saveRecord();
    setText(TotalText, formatGeneral(static_cast<float>(f.T)));
    setText(DistanceText, formatDistance(distance));
    data.TotalScores = engine::saturatingAdd(data.TotalScores, f.S);
    setText(ScoreText, std::to_string(f.S));
    Stars = starsForMultiplier(f.M);
    for (size_t i = 0; i < WinStars.size(); ++i) {
        // A multiplier of 1.5 earns 2 stars, so indices 0 and 1 light up and index 2 goes dark.
        if (WinStars[i]) WinStars[i]->setActive(static_cast<int>(i) < Stars);
    }
    setText(MultiplierNote, multiplierNote(f.H, f.M));

    // Activated here as well as in openPanel, which returns early when WinFrame is not wired.
    if (WinPanel) {
        WinPanel->setActive(true);
        // No next level in Highway mode, nor after the last city level.
        if (NextLevelButton) NextLevelButton->setActive(!(mode == 0 || level >= LastCityLevel));
    }
    engine::Ref<UIManager> self(*this);
    openPanel(WinPanel, WinFrame, kResultTimeScale, [self] {
        self->hideHudAndRest(kResultTimeScale);
        if (MonetizationManager::instance) MonetizationManager::instance->ShowInterstitialMediationLevelComplete();
    });
    // The score was added after the first save, so this second one is what stores it.
    saveRecord();
}

void UIManager::Lose() {
    // A second report (quit tapped twice, another crash) would pay twice.
    if (tripFinished_) return;
    tripFinished_ = true;
    // Quit from the SOS panel (its only way to here), or the discontent watcher.
    const bool fromSos = SoSPanel && SoSPanel->activeSelf();
    // Not from the SOS panel gives "unhappy"; from it, the dry-tank flag of the last OpenSOS
    // decides between "fuel" and "quit".
    LoseReason = loseReason(fromSos, sosForDryTank_);
    setText(LoseReasonText, loseReasonText(LoseReason));
    // The win flag stays false, which gives a multiplier of 1 and a score of 0; that is why
    // TotalScores is not touched here.
    TripOutcome trip;
    if (BusStatsHandler::instance) {
        trip.gauge = BusStatsHandler::instance->HappinessCalculator();
        trip.distance = BusStatsHandler::instance->distanceTravelled;
    }
    const TripFigures f = computeTrip(trip);
    recordTripStats(f);
    auto& store = engine::prefs();
    store.setInt(keys::Earning, engine::saturatingAdd(store.getInt(keys::Earning), f.E));
    setText(LoseEarningText, std::to_string(f.E));
    setText(LoseHappinessText, formatGeneral(f.M));
    record().Cash = engine::saturatingAdd(record().Cash, f.T);
    saveRecord();
    setText(LoseTotalText, formatGeneral(static_cast<float>(f.T)));
    setText(LoseDistanceText, formatDistance(trip.distance));
    // Also brings the time scale back to 1. Left at the SOS panel's scale, the one-second delay
    // below would hardly advance.
    CloseSOS();
    saveRecord();
    // One second outlasts the 0.6 seconds the SOS panel takes to close, so the two panels do not
    // overlap.
    invoke("OpenLose", 1.f, [this] { OpenLose(); });
}

void UIManager::OpenLose() {
    playEffect(&AudioClipsSource::LevelFailedClip);
    engine::Ref<UIManager> self(*this);
    openPanel(LosePanel, LoseFrame, kResultTimeScale, [self] {
        self->hideHudAndRest(kResultTimeScale);
        if (MonetizationManager::instance) MonetizationManager::instance->ShowInterstitialMediationLevelFail();
    });
}

void UIManager::NextLevel() {
    playButtonClick();
    if (GameManager::instance) GameManager::instance->CityLevels += 1;
    // The result panel left time almost stopped, so it is restored before the next scene loads.
    setTimeScale(1.f);
    changeScene(sceneNames::Loading);
}

void UIManager::Restart() {
    playButtonClick();
    setTimeScale(1.f);
    changeScene(sceneNames::GamePlay);
}

void UIManager::MainMenu() {
    playButtonClick();
    setTimeScale(1.f);
    changeScene(sceneNames::MainMenu);
}

// ---- driving HUD ----------------------------------------------------------

void UIManager::HideShowDashboard() {
    playButtonClick();
    if (!HideShowBtn) return;
    auto* image = HideShowBtn->get<engine::Image>();
    auto* button = HideShowBtn->get<engine::Button>();
    if (!image) return;
    engine::Object& dash = *HideShowBtn;
    // The picture on the button doubles as the state: HideImage means the dashboard is up. The
    // button object is itself what slides.
    if (image->shown() == HideImage) {
        // Locked for the two seconds of the downward slide; the upward slide leaves the button
        // usable and can be reversed midway.
        if (button) button->interactable = false;
        engine::Ref<engine::Button> unlock(button);
        engine::tween::kill(dash);
        engine::tween::localMoveY(dash, kDashboardHiddenY, kDashboardSeconds).onComplete([unlock] {
            if (unlock) unlock->interactable = true;
        });
        image->overrideSprite = ShowImage;
    } else {
        image->overrideSprite = HideImage;
        engine::tween::kill(dash);
        engine::tween::localMoveY(dash, kDashboardShownY, kDashboardSeconds);
    }
}

void UIManager::MirrorsOnOff() {
    playButtonClick();
    for (const auto& m : Mirror) {
        // Each mirror flips on its own state, so mirrors that differ swap rather than fall into
        // step.
        if (m) m->setActive(!m->activeInHierarchy());
    }
}

void UIManager::Horn() { playEffect(&AudioClipsSource::Horn); }

void UIManager::OpenPause() {
    playButtonClick();
    openPanel(PausePanel, PauseFrame, kPausedTimeScale, [] {
        if (MonetizationManager::instance) MonetizationManager::instance->ShowInterstitialMediationPauseBtn();
    });
}

void UIManager::ClosePause() {
    playButtonClick();
    closePanel(PausePanel, PauseFrame);
}

void UIManager::OpenSOS() {
    playButtonClick();
    // Each opening allows one refuel again.
    sosRefuelled_ = false;
    const int used = PatrolFull::instance ? PatrolFull::instance->PatrolCheck() : 0;
    // An empty tank opens the panel itself, after locking back and respawn.
    sosForDryTank_ = PatrolFull::instance ? used >= 100
                                          : SOSBack && !SOSBack->interactable && SOSRespawn && !SOSRespawn->interactable;
    // A PatrolCheck of 60 costs 60 + 50 = 110, so cash of 109 locks the way back and 110 is
    // enough.
    const int price = used + kSosSurcharge;
    const int cash = record().Cash;
    // The registered station locks the way back when the cash does not cover the price.
    if (cash < price && PatrolFull::instance) PatrolFull::instance->Interactablesfalse();
    std::string priceText = "$";  // appended, not operator+: GCC 12 warns falsely on "$" + string
    priceText += std::to_string(price);
    setText(RefuelText, std::move(priceText));
    setText(CashText, std::to_string(cash));
    openPanel(SoSPanel, SoSFrame, kSosTimeScale, nullptr);
}

void UIManager::CloseSOS() {
    playButtonClick();
    closePanel(SoSPanel, SoSFrame);
}

void UIManager::Refuel() {
    playButtonClick();
    // A second tap while the panel closes would charge again for a full tank.
    if (sosRefuelled_) return;
    sosRefuelled_ = true;
    if (PatrolFull::instance) PatrolFull::instance->Full(kSosSurcharge);
    CloseSOS();
}

void UIManager::ResetPosition() {
    // Pos is the last respawn point reported through respawnPointPassed, and the origin until one
    // has been passed.
    if (Player) Player->setPosition(Pos);
}

void UIManager::OpenHelp(engine::Text& x) {
    engine::Object& label = x.object();
    // Read before the label moves, since the drift changes its height. The whole sequence lasts
    // 0.6 + 5 + 0.6 = 6.2 seconds.
    const engine::Vec3 home = Help ? Help->object().position() : label.position();
    engine::Ref<engine::Object> target(label);
    // Pop in, drift up, pop out, then back home; each step starts when the last ends.
    engine::tween::scale(label, 1.f, kPopUpSeconds).setEase(engine::Ease::OutFlash).onComplete([target, home] {
        if (!target) return;
        engine::tween::moveY(*target, kPopUpTopY, kPopUpDriftSeconds).onComplete([target, home] {
            if (!target) return;
            engine::tween::scale(*target, 0.f, kPopUpSeconds).setEase(engine::Ease::InFlash).onComplete([target, home] {
                if (target) target->setPosition(home);
            });
        });
    });
}

}  // namespace game
