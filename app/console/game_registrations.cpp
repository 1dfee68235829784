/*
 * Binds the text names a script may use to the game's own classes: for each class, its fields,
 * computed properties and callable ops, and for some a function that finds the object in play.
 * registerGameReflection() is the way in and runs one function per subsystem, guarded so that the
 * work happens once. Nothing is read or called during registration by the lambdas given here; they
 * run later, when a name such as UIManager.Stars is resolved through classField() in names.cpp.
 * The quoted strings are therefore the scripts' vocabulary, and changing one breaks the scripts
 * that use it, even though the C++ still compiles.
 */
#include "app/console/game_registrations.h"

#include "app/console/ad_registrations.h"
#include "engine/core/reflect.h"
#include "engine/render/camera.h"
#include "engine/ui/console_handles.h"
#include "engine/vehicle/vehicle_cameras.h"
#include "game/core/game_manager.h"
#include "game/core/loading_handler.h"
#include "game/core/persistent_data_manager.h"
#include "game/core/start_loading_handler.h"
#include "game/garage/bus_selection_handler.h"
#include "game/garage/garage_panel.h"
#include "game/level/backcheck.h"
#include "game/level/backcheck1.h"
#include "game/level/bus_stats_handler.h"
#include "game/level/city_level1.h"
#include "game/level/crowd_walk.h"
#include "game/level/destination.h"
#include "game/level/frontcheck.h"
#include "game/level/gameplay_handler.h"
#include "game/level/patrol_bar.h"
#include "game/level/patrol_full.h"
#include "game/level/respawn_location.h"
#include "game/level_ui/engine_face.h"
#include "game/level_ui/gear_shift.h"
#include "game/level_ui/markers.h"
#include "game/level_ui/objective_line.h"
#include "game/level_ui/parking_guide.h"
#include "game/level_ui/ui_manager.h"
#include "game/menus/level_selection_handler.h"
#include "game/menus/main_menu_handler.h"
#include "game/options/options_panel.h"
#include "game/sound/audio_clips_source.h"
#include "game/sound/bus_sounds.h"
#include "game/sound/sound_manager.h"

namespace console {
namespace {
using engine::reflect::registerClass;

// The first component of the type whose parent is active (zones that sit
// inactive inside an active group, such as a terminal's back zone).
template <class T>
T* inActiveParent() {
    // Scripts can ask before a world exists. The null returned here is what classField() turns
    // into its "no live" message, so it has to come back as null rather than fail.
    engine::World* w = engine::World::currentOrNull();
    if (!w) return nullptr;
    T* fallback = nullptr;
    // The argument true brings in components on inactive objects as well, which is the case this
    // helper exists for. Say the list holds A, under an inactive group, and then B, itself
    // switched off but under an active group. A is kept as the fallback on the first pass, and B
    // is returned on the second.
    for (T* t : w->findComponents<T>(true)) {
        // The parent's state is tested, not the component's own, because a zone that is switched
        // off would otherwise look the same as one in the unused map. An object at the root has no
        // parent, so it can only ever be the fallback.
        const engine::Object* parent = t->object().parent();
        if (parent && parent->activeInHierarchy()) return t;
        // Kept once and not overwritten, so when no parent is active the answer is the first
        // component in the order findComponents() gives.
        if (!fallback) fallback = t;
    }
    // Still null when the world holds no component of this type at all.
    return fallback;
}


// The string is the name a script writes and the member pointer is what it reaches. The two are
// matched by hand, and the compiler can't tell when a string is paired with the wrong member of
// the same type.
void registerGameCore() {
    using game::GameManager;
    registerClass<GameManager>("GameManager")
        .field("GameMode", &GameManager::GameMode)
        .field("HighwayLevels", &GameManager::HighwayLevels)
        .field("CityLevels", &GameManager::CityLevels)
        .field("BusSelected", &GameManager::BusSelected)
        .field("FromGamePlay", &GameManager::FromGamePlay)
        .op("ChangeScene", &GameManager::ChangeScene)
        .op("WinLevel", &GameManager::WinLevel);

    using game::PersistentDataManager;
    // Covers the manager and its save notice only. The values of the shared GameData record are
    // not bound here: scripts reach those as data.FIELD, through recordFields() in names.cpp.
    registerClass<PersistentDataManager>("PersistentDataManager")
        .field("SaveNotice", &PersistentDataManager::SaveNotice)
        .field("SaveNoticeText", &PersistentDataManager::SaveNoticeText)
        .op("GetInstance", &PersistentDataManager::GetInstance)
        .op("LoadData", &PersistentDataManager::LoadData)
        .op("SaveData", &PersistentDataManager::SaveData);
}

// Groups the loading screens with the sound classes. The registrations don't depend on each other,
// so a class can be added at any point in the function.
void registerScreens() {
    using game::StartLoadingHandler;
    registerClass<StartLoadingHandler>("StartLoadingHandler")
        .field("LoadingFilImage", &StartLoadingHandler::LoadingFilImage)
        .op("LoadAds", &StartLoadingHandler::LoadAds)
        .op("ShowNecessary", &StartLoadingHandler::ShowNecessary);
    // Nothing to read or call; named so `call`/`expect` say "no live" rather than "unknown".
    registerClass<game::LoadingHandler>("LoadingHandler");

    using game::SoundManager;
    // EnableSounds, MusicEnabled and EffectsEnabled are each called both with and without an
    // argument, so a lambda picks the reading or the writing form, and a write goes through the
    // manager's method. IsEffectsPlaying gets a getter alone. The volumes appear twice under
    // different names: _effectsVolume is the member, while EffectsVolume is the method offered as
    // an op. The object comes from SoundManager::Instance(), not from a search written here.
    registerClass<SoundManager>("SoundManager")
        .field("_soundEnabled", &SoundManager::_soundEnabled)
        .field("_BGAudioSource", &SoundManager::_BGAudioSource)
        .field("_FGAudioSource", &SoundManager::_FGAudioSource)
        .field("_effectsVolume", &SoundManager::_effectsVolume)
        .field("_musicVolume", &SoundManager::_musicVolume)
        .property<bool>(
            "EnableSounds", [](SoundManager& s) { return s.EnableSounds(); },
            [](SoundManager& s, bool v) { s.EnableSounds(v); })
        .property<bool>(
            "MusicEnabled", [](SoundManager& s) { return s.MusicEnabled(); },
            [](SoundManager& s, bool v) { s.MusicEnabled(v); })
        .property<bool>(
            "EffectsEnabled", [](SoundManager& s) { return s.EffectsEnabled(); },
            [](SoundManager& s, bool v) { s.EffectsEnabled(v); })
        .property<bool>("IsEffectsPlaying", [](SoundManager& s) { return s.IsEffectsPlaying(); })
        .op("EffectsVolume", &SoundManager::EffectsVolume)
        .op("MusicVolume", &SoundManager::MusicVolume)
        .op("Play", &SoundManager::Play)
        .op("Pause", &SoundManager::Pause)
        .op("Resume", &SoundManager::Resume)
        .op("PersistSetting", &SoundManager::PersistSetting)
        .live([] { return SoundManager::Instance(); });

    // No field is bound, so reading AudioClipsSource.anything fails as an unknown field. The class
    // is here for its one op.
    registerClass<game::AudioClipsSource>("AudioClipsSource").op("LoadGameClips", &game::AudioClipsSource::LoadGameClips);
}

// Names are looked up within their class, so the same field name can be used by several classes
// below. GamePlayHandler.PatrolSlider, PatrolBar.PatrolSlider and PatrolFull.PatrolSlider are
// three separate names, each read from the live object of its own class.
void registerLevel() {
    using game::GamePlayHandler;
    // Rims0 to Rims3 are four separate fields, and the digit is part of the name. That is
    // different from a bracketed index, as in Buses[1], which classField() splits off and accepts
    // only if the field's kind reports a size.
    registerClass<GamePlayHandler>("GamePlayHandler")
        .field("GearToggle", &GamePlayHandler::GearToggle)
        .field("Gears", &GamePlayHandler::Gears)
        .field("PlayerCam", &GamePlayHandler::PlayerCam)
        .field("PatrolSlider", &GamePlayHandler::PatrolSlider)
        .field("Minicam", &GamePlayHandler::Minicam)
        .field("BusStatHandler", &GamePlayHandler::BusStatHandler)
        .field("RespawnPositions", &GamePlayHandler::RespawnPositions)
        .field("ItsSpawner", &GamePlayHandler::ItsSpawner)
        .field("Buses", &GamePlayHandler::Buses)
        .field("Rims0", &GamePlayHandler::Rims0)
        .field("Rims1", &GamePlayHandler::Rims1)
        .field("Rims2", &GamePlayHandler::Rims2)
        .field("Rims3", &GamePlayHandler::Rims3)
        .op("ActivePlayer", &GamePlayHandler::ActivePlayer)
        .op("RimsShow", &GamePlayHandler::RimsShow)
        .op("Paint", &GamePlayHandler::Paint);

    using game::Backcheck1;
    // CheckHappiness is offered in two ways: as an op to call, and as the int property
    // HappinessClass, so that a script can compare its result. Reading the property runs the
    // method each time, so whatever CheckHappiness() does besides returning a number also happens
    // on a read. Keep that in mind before changing the method or polling the name.
    registerClass<Backcheck1>("Backcheck1")
        .field("main", &Backcheck1::main)
        .field("cutcam", &Backcheck1::cutcam)
        .field("Canvas", &Backcheck1::Canvas)
        .field("Position", &Backcheck1::Position)
        .field("bus1leftdoor", &Backcheck1::bus1leftdoor)
        .field("bus1rightdoor", &Backcheck1::bus1rightdoor)
        .field("bus2leftdoor", &Backcheck1::bus2leftdoor)
        .field("bus2rightdoor", &Backcheck1::bus2rightdoor)
        .field("bus4leftdoor", &Backcheck1::bus4leftdoor)
        .field("bus4rightdoor", &Backcheck1::bus4rightdoor)
        .field("Crowd", &Backcheck1::Crowd)
        .field("CrowdCollider", &Backcheck1::CrowdCollider)
        .field("Highwaymarker", &Backcheck1::Highwaymarker)
        .field("HighwayPickUpmarker", &Backcheck1::HighwayPickUpmarker)
        .field("TotalPassengers", &Backcheck1::TotalPassengers)
        .field("Help", &Backcheck1::Help)
        .field("MoneyText", &Backcheck1::MoneyText)
        .op("CheckHappiness", &Backcheck1::CheckHappiness)
        .property<int>("HappinessClass", [](Backcheck1& b) { return b.CheckHappiness(); });

    // Both maps have a terminal; the live one is the terminal of the mode in play.
    registerClass<game::Backcheck>("Backcheck")
        .field("Help", &game::Backcheck::Help)
        .live([]() -> game::Backcheck* { return inActiveParent<game::Backcheck>(); });
    // The active-parent lookup given to Backcheck above is not set here. If a script has to tell
    // two Frontcheck objects apart by map, this entry needs its own live function.
    registerClass<game::Frontcheck>("Frontcheck").field("back", &game::Frontcheck::back);
    // No state worth reading; named so scripts can ask whether one is live.
    registerClass<game::CrowdWalk>("CrowdWalk");
    registerClass<game::Destination>("Destination");
    registerClass<game::RespawnLocation>("RespawnLocation");

    using game::CityLevel1;
    // Only the members listed can be named, and the numbering has gaps. For level 5 the pick-ups
    // run from 2 to 4 and the drops from 1 to 5, so CityLevel1.Level5PickUp2 resolves while
    // CityLevel1.Level5PickUp1 is reported as an unknown field. A stop added to the class has to
    // be added here too before a script can name it.
    registerClass<CityLevel1>("CityLevel1")
        .field("Help", &CityLevel1::Help)
        .field("Level1Drop", &CityLevel1::Level1Drop)
        .field("Level2Drop1", &CityLevel1::Level2Drop1)
        .field("Level2Drop2", &CityLevel1::Level2Drop2)
        .field("Level3Drop1", &CityLevel1::Level3Drop1)
        .field("Level3PickUp2", &CityLevel1::Level3PickUp2)
        .field("Level3Drop2", &CityLevel1::Level3Drop2)
        .field("Level4Drop1", &CityLevel1::Level4Drop1)
        .field("Level4Drop2", &CityLevel1::Level4Drop2)
        .field("Level4Drop3", &CityLevel1::Level4Drop3)
        .field("Level5PickUp2", &CityLevel1::Level5PickUp2)
        .field("Level5PickUp3", &CityLevel1::Level5PickUp3)
        .field("Level5PickUp4", &CityLevel1::Level5PickUp4)
        .field("Level5Drop1", &CityLevel1::Level5Drop1)
        .field("Level5Drop2", &CityLevel1::Level5Drop2)
        .field("Level5Drop3", &CityLevel1::Level5Drop3)
        .field("Level5Drop4", &CityLevel1::Level5Drop4)
        .field("Level5Drop5", &CityLevel1::Level5Drop5);

    using game::PatrolBar;
    registerClass<PatrolBar>("PatrolBar")
        .field("PatrolSlider", &PatrolBar::PatrolSlider)
        .field("HappinessSlider", &PatrolBar::HappinessSlider)
        .op("ReduceHappiness", &PatrolBar::ReduceHappiness);
    using game::PatrolFull;
    // Full and PatrolCheck are ops, so a script has to call them; they can't be read as values the
    // way HappinessCalculator below can.
    registerClass<PatrolFull>("PatrolFull")
        .field("PatrolSlider", &PatrolFull::PatrolSlider)
        .field("MoneyText", &PatrolFull::MoneyText)
        .op("Full", &PatrolFull::Full)
        .op("PatrolCheck", &PatrolFull::PatrolCheck)
        .op("Interactablesfalse", &PatrolFull::Interactablesfalse);
    using game::BusStatsHandler;
    // HappinessCalculator is registered under one name as both a property and an op. The property
    // lets a script read the float it returns, the op lets a script simply call it, and both run
    // the same method. Happiness is the plain member, read without any calculation.
    registerClass<BusStatsHandler>("BusStatsHandler")
        .field("distanceTravelled", &BusStatsHandler::distanceTravelled)
        .field("Happiness", &BusStatsHandler::Happiness)
        .property<float>("HappinessCalculator", [](BusStatsHandler& b) { return b.HappinessCalculator(); })
        .op("HappinessCalculator", &BusStatsHandler::HappinessCalculator);
}

// Covers the level's panels and buttons, the HUD labels, the chase camera and the bus sounds. The
// last two are engine and sound classes that give scripts computed values instead of members.
void registerLevelUi() {
    using game::UIManager;
    // The result texts come in two sets: EarningText, HappinessText, TotalText and DistanceText,
    // and the same four names with Lose in front. A script has to read the set it means, since
    // each name is bound to its own member. ScoreText has no Lose counterpart.
    registerClass<UIManager>("UIManager")
        .field("Main", &UIManager::Main)
        .field("WinPanel", &UIManager::WinPanel)
        .field("LosePanel", &UIManager::LosePanel)
        .field("EarningText", &UIManager::EarningText)
        .field("HappinessText", &UIManager::HappinessText)
        .field("TotalText", &UIManager::TotalText)
        .field("DistanceText", &UIManager::DistanceText)
        .field("ScoreText", &UIManager::ScoreText)
        .field("LoseEarningText", &UIManager::LoseEarningText)
        .field("LoseHappinessText", &UIManager::LoseHappinessText)
        .field("LoseTotalText", &UIManager::LoseTotalText)
        .field("LoseDistanceText", &UIManager::LoseDistanceText)
        .field("SoSPanel", &UIManager::SoSPanel)
        .field("PausePanel", &UIManager::PausePanel)
        .field("Enginebtn", &UIManager::Enginebtn)
        .field("HideShowBtn", &UIManager::HideShowBtn)
        .field("Mirror", &UIManager::Mirror)
        .field("Help", &UIManager::Help)
        .field("Player", &UIManager::Player)
        .field("CashText", &UIManager::CashText)
        .field("RefuelText", &UIManager::RefuelText)
        .field("SOSBack", &UIManager::SOSBack)
        .field("SOSRespawn", &UIManager::SOSRespawn)
        .field("SOSRefuel", &UIManager::SOSRefuel)
        .field("SOSQuit", &UIManager::SOSQuit)
        .field("Pos", &UIManager::Pos)
        .field("Stars", &UIManager::Stars)
        .field("LoseReason", &UIManager::LoseReason)
        .field("MultiplierNote", &UIManager::MultiplierNote)
        .field("LoseReasonText", &UIManager::LoseReasonText)
        .op("Win", &UIManager::Win)
        .op("Lose", &UIManager::Lose)
        .op("OpenLose", &UIManager::OpenLose)
        .op("NextLevel", &UIManager::NextLevel)
        .op("Restart", &UIManager::Restart)
        .op("MainMenu", &UIManager::MainMenu)
        .op("HideShowDashboard", &UIManager::HideShowDashboard)
        .op("MirrorsOnOff", &UIManager::MirrorsOnOff)
        .op("Horn", &UIManager::Horn)
        .op("OpenPause", &UIManager::OpenPause)
        .op("ClosePause", &UIManager::ClosePause)
        .op("OpenSOS", &UIManager::OpenSOS)
        .op("CloseSOS", &UIManager::CloseSOS)
        .op("Refuel", &UIManager::Refuel)
        .op("ResetPosition", &UIManager::ResetPosition)
        .op("OpenHelp", [](UIManager& ui) {
            // OpenHelp() needs a reference to a help object, which a script has no way to pass, so
            // the op supplies the manager's own Help. When Help is unset there is nothing to
            // dereference, and the call does nothing and reports no error.
            if (ui.Help) ui.OpenHelp(*ui.Help);
        });

    using game::GearShift;
    registerClass<GearShift>("GearShift")
        .field("Gear", &GearShift::Gear)
        .field("Handle", &GearShift::Handle)
        .field("D", &GearShift::D)
        .field("R", &GearShift::R);

    using game::Markers;
    registerClass<Markers>("Markers")
        .field("IndicatorTemplate", &Markers::IndicatorTemplate)
        .field("WayPoint", &Markers::WayPoint)
        .field("Distance", &Markers::Distance)
        .field("Player", &Markers::Player)
        .field("offSet", &Markers::offSet)
        .field("IsIndicatorOffTheScreen", &Markers::IsIndicatorOffTheScreen);

    // What the HUD tells the player beside the help label.
    using game::ObjectiveLine;
    registerClass<ObjectiveLine>("ObjectiveLine").field("Label", &ObjectiveLine::Label);
    using game::StopNotice;
    registerClass<StopNotice>("StopNotice").field("Label", &StopNotice::Label);
    using game::EngineOffHint;
    registerClass<EngineOffHint>("EngineOffHint").field("Label", &EngineOffHint::Label);
    using game::EngineButtonFace;
    registerClass<EngineButtonFace>("EngineButtonFace").field("Caption", &EngineButtonFace::Caption);
    using game::ParkingGuide;
    registerClass<ParkingGuide>("ParkingGuide")
        .field("Panel", &ParkingGuide::Panel)
        .field("Label", &ParkingGuide::Label);
    // The driving camera: where the free look has turned it, and which view it shows.
    using engine::ChaseCamera;
    // Both properties are computed and have a getter only, so a script can observe the camera but
    // not turn it or switch its view. lookYaw is the x part of the look offset, in whatever unit
    // lookOffset() uses. cab is true for View::Cab alone, so every other view reads as false.
    registerClass<ChaseCamera>("ChaseCamera")
        .property<float>("lookYaw", [](ChaseCamera& c) { return c.lookOffset().x; })
        .property<bool>("cab", [](ChaseCamera& c) { return c.view() == ChaseCamera::View::Cab; });

    using game::BusSounds;
    // Sums up all the bus's loops as one yes or no, so a script needn't know how many there are or
    // which one is sounding. The value is worked out afresh on each read.
    registerClass<BusSounds>("BusSounds").property<bool>("engineHum", [](BusSounds& b) {
        for (const auto& loop : b.loops()) {
            // An entry may be null, so it is tested before it is asked whether it plays. With a
            // null entry, a stopped loop and a playing one, the first two are passed over and the
            // third gives true.
            if (loop && loop->isPlaying()) return true;
        }
        // Reached when no loop is playing, and also when the list is empty.
        return false;
    });
}

// Lets a script work the options the way a player does, through the same methods, and then read
// the result from the value fields.
void registerOptions() {
    using game::OptionsPanel;
    // The object is taken from OptionsPanel::instance rather than searched for, so when that
    // handle gives null, scripts are told that no OptionsPanel is live. OfferKey and
    // OfferPadButton take one text argument, which is why their op names std::string as a template
    // argument and wraps the method in a lambda. The value fields are what the panel shows; to
    // change a setting, a script calls the matching op, such as MusicUp or NextLanguage.
    registerClass<OptionsPanel>("OptionsPanel")
        .live([] { return OptionsPanel::instance.get(); })
        .field("Panel", &OptionsPanel::Panel)
        .field("Message", &OptionsPanel::Message)
        .field("MusicValue", &OptionsPanel::MusicValue)
        .field("EffectsValue", &OptionsPanel::EffectsValue)
        .field("FullscreenValue", &OptionsPanel::FullscreenValue)
        .field("WindowValue", &OptionsPanel::WindowValue)
        .field("VsyncValue", &OptionsPanel::VsyncValue)
        .field("LanguageValue", &OptionsPanel::LanguageValue)
        .field("GeneralPage", &OptionsPanel::GeneralPage)
        .field("ControlsPage", &OptionsPanel::ControlsPage)
        .field("GraphicsValue", &OptionsPanel::GraphicsValue)
        .field("ShadowsValue", &OptionsPanel::ShadowsValue)
        .field("AntiAliasingValue", &OptionsPanel::AntiAliasingValue)
        .field("MirrorValue", &OptionsPanel::MirrorValue)
        .field("ResolutionValue", &OptionsPanel::ResolutionValue)
        .op("Open", &OptionsPanel::Open)
        .op("Close", &OptionsPanel::Close)
        .op("MusicDown", &OptionsPanel::MusicDown)
        .op("MusicUp", &OptionsPanel::MusicUp)
        .op("EffectsDown", &OptionsPanel::EffectsDown)
        .op("EffectsUp", &OptionsPanel::EffectsUp)
        .op("ToggleFullscreen", &OptionsPanel::ToggleFullscreen)
        .op("NextWindowSize", &OptionsPanel::NextWindowSize)
        .op("NextLanguage", &OptionsPanel::NextLanguage)
        .op("NextGraphics", &OptionsPanel::NextGraphics)
        .op("ToggleShadows", &OptionsPanel::ToggleShadows)
        .op("NextAntiAliasing", &OptionsPanel::NextAntiAliasing)
        .op("NextMirrorRefresh", &OptionsPanel::NextMirrorRefresh)
        .op("NextResolution", &OptionsPanel::NextResolution)
        .op("RebindKey", &OptionsPanel::RebindKey)
        .op<std::string>("OfferKey", [](OptionsPanel& panel, std::string key) { panel.OfferKey(key); })
        .op("ResetKeys", &OptionsPanel::ResetKeys)
        .op("ShowGeneral", &OptionsPanel::ShowGeneral)
        .op("ShowControls", &OptionsPanel::ShowControls)
        .op("ToggleVsync", &OptionsPanel::ToggleVsync)
        .op("RebindPad", &OptionsPanel::RebindPad)
        .op<std::string>("OfferPadButton", [](OptionsPanel& panel, std::string b) { panel.OfferPadButton(b); })
        .op("ResetPad", &OptionsPanel::ResetPad);
}

// The four panels share their members; each name finds its own bus's panel.
template <class Panel>
void registerGaragePanel(const char* name) {
    using game::GaragePanel;
    // Members of the shared base, seen as members of this panel.
    auto m = []<class V>(V GaragePanel::*p) { return static_cast<V Panel::*>(p); };
    // A pointer written as &GaragePanel::RimBtn belongs to the base class even though every Panel
    // has the member. The helper m converts it to a member pointer of Panel, a conversion C++
    // allows from a base to a class derived from it, so each field is bound to the class being
    // registered. The ops are passed unconverted. A member added to GaragePanel is registered once
    // here and becomes available under all four names.
    registerClass<Panel>(name)
        .field("RimBtn", m(&GaragePanel::RimBtn))
        .field("PaintBtn", m(&GaragePanel::PaintBtn))
        .field("BrakeBtn", m(&GaragePanel::BrakeBtn))
        .field("EngineBtn", m(&GaragePanel::EngineBtn))
        .field("RimParts", m(&GaragePanel::RimParts))
        .field("PaintParts", m(&GaragePanel::PaintParts))
        .field("BrakeParts", m(&GaragePanel::BrakeParts))
        .field("EngineParts", m(&GaragePanel::EngineParts))
        .field("EngineButtons", m(&GaragePanel::EngineButtons))
        .field("BrakeButtons", m(&GaragePanel::BrakeButtons))
        .field("RimButtons", m(&GaragePanel::RimButtons))
        .field("Rims", m(&GaragePanel::Rims))
        .field("SpeedSlider", m(&GaragePanel::SpeedSlider))
        .field("BrakeSlider", m(&GaragePanel::BrakeSlider))
        .field("Background", m(&GaragePanel::Background))
        .field("Buybutton", m(&GaragePanel::Buybutton))
        .field("BuyText", m(&GaragePanel::BuyText))
        .op("Initialise", &GaragePanel::Initialise)
        .op("EngineEnable", &GaragePanel::EngineEnable)
        .op("BrakeEnable", &GaragePanel::BrakeEnable)
        .op("RimEnable", &GaragePanel::RimEnable)
        .op("PaintEnable", &GaragePanel::PaintEnable)
        .op("UpgradeEngine", &GaragePanel::UpgradeEngine)
        .op("ConfirmUpgradeEngine", &GaragePanel::ConfirmUpgradeEngine)
        .op("UpgradeBrake", &GaragePanel::UpgradeBrake)
        .op("ConfirmUpgradeBrake", &GaragePanel::ConfirmUpgradeBrake)
        .op("UpgradeRim", &GaragePanel::UpgradeRim)
        .op("UpgradePaint", &GaragePanel::UpgradePaint)
        .op("ConfirmPaint", &GaragePanel::ConfirmPaint)
        .op("BuyBus", &GaragePanel::BuyBus)
        // The panels start hidden: look at inactive ones too.
        .live([]() -> Panel* {
            // Fetched on each call and not kept, so the lookup follows whichever world is current.
            // With no world the answer is null, as it is when the world has no such panel.
            engine::World* w = engine::World::currentOrNull();
            // The search is by the concrete type, and this is what keeps the four panels apart:
            // GaragePanel2 finds the third bus's panel and not merely the first garage panel in
            // the world.
            return w ? w->findComponent<Panel>(true) : nullptr;
        });
}

void registerMenus() {
    // The type and the string have to agree, and nothing checks that they do. If GaragePanel1 were
    // paired with the string "GaragePanel0", scripts would quietly read and buy for another bus.
    registerGaragePanel<game::GaragePanel0>("GaragePanel0");
    registerGaragePanel<game::GaragePanel1>("GaragePanel1");
    registerGaragePanel<game::GaragePanel2>("GaragePanel2");
    registerGaragePanel<game::GaragePanel3>("GaragePanel3");

    using game::MainMenuHandler;
    // The strings repeat the members' spelling letter for letter, including ModeSeletion,
    // OnChangeNameBtnCLick and CLoseLeaderBoard, and a script has to write them the same way.
    // Several fields and ops sit close together: NextBus and PreviousBus are fields, while
    // NextBusButton and PreviousBusButton are the ops. GaragePanel is a field of this class here,
    // not one of the panel classes registered above.
    registerClass<MainMenuHandler>("MainMenuHandler")
        .field("ModeSelection", &MainMenuHandler::ModeSelection)
        .field("NamePanel", &MainMenuHandler::NamePanel)
        .field("SettingsPanel", &MainMenuHandler::SettingsPanel)
        .field("InfoPanel", &MainMenuHandler::InfoPanel)
        .field("ProfilePanel", &MainMenuHandler::ProfilePanel)
        .field("ShopPanel", &MainMenuHandler::ShopPanel)
        .field("LeaderBoard", &MainMenuHandler::LeaderBoard)
        .field("NameButton", &MainMenuHandler::NameButton)
        .field("Name", &MainMenuHandler::Name)
        .field("SaveNamebtn", &MainMenuHandler::SaveNamebtn)
        .field("LikeButton", &MainMenuHandler::LikeButton)
        .field("ShopButton", &MainMenuHandler::ShopButton)
        .field("WatchVideo", &MainMenuHandler::WatchVideo)
        .field("Bar", &MainMenuHandler::Bar)
        .field("EffectsButton", &MainMenuHandler::EffectsButton)
        .field("MusicButton", &MainMenuHandler::MusicButton)
        .field("Cash", &MainMenuHandler::Cash)
        .field("Cashbtn", &MainMenuHandler::Cashbtn)
        .field("ProfileName", &MainMenuHandler::ProfileName)
        .field("ProfileBuses", &MainMenuHandler::ProfileBuses)
        .field("ProfileEarning", &MainMenuHandler::ProfileEarning)
        .field("ProfileDistance", &MainMenuHandler::ProfileDistance)
        .field("ProfileHappiness", &MainMenuHandler::ProfileHappiness)
        .field("ShopHappinessText", &MainMenuHandler::ShopHappinessText)
        .field("musicStatus", &MainMenuHandler::musicStatus)
        .field("effectStatus", &MainMenuHandler::effectStatus)
        .field("RateUsAndroid", &MainMenuHandler::RateUsAndroid)
        .field("InsufficientCash", &MainMenuHandler::InsufficientCash)
        .field("buses", &MainMenuHandler::buses)
        .field("Rims0", &MainMenuHandler::Rims0)
        .field("Rims1", &MainMenuHandler::Rims1)
        .field("Rims2", &MainMenuHandler::Rims2)
        .field("Rims3", &MainMenuHandler::Rims3)
        .field("GaragePanel", &MainMenuHandler::GaragePanel)
        .field("NextBus", &MainMenuHandler::NextBus)
        .field("PreviousBus", &MainMenuHandler::PreviousBus)
        .field("Back", &MainMenuHandler::Back)
        .op("OnPlayBtnClick", &MainMenuHandler::OnPlayBtnClick)
        .op("CloseMode", &MainMenuHandler::CloseMode)
        .op("ModeSeletion", &MainMenuHandler::ModeSeletion)
        .op("OnChangeNameBtnCLick", &MainMenuHandler::OnChangeNameBtnCLick)
        .op("SaveName", &MainMenuHandler::SaveName)
        .op("CloseName", &MainMenuHandler::CloseName)
        .op("openSettings", &MainMenuHandler::openSettings)
        .op("closeSettings", &MainMenuHandler::closeSettings)
        .op("EffectsEnable", &MainMenuHandler::EffectsEnable)
        .op("MusicEnable", &MainMenuHandler::MusicEnable)
        .op("OpenInfo", &MainMenuHandler::OpenInfo)
        .op("CloseInfo", &MainMenuHandler::CloseInfo)
        .op("OpenProfile", &MainMenuHandler::OpenProfile)
        .op("CloseProfile", &MainMenuHandler::CloseProfile)
        .op("OpenShop", &MainMenuHandler::OpenShop)
        .op("CloseShop", &MainMenuHandler::CloseShop)
        .op("RefillHappiness", &MainMenuHandler::RefillHappiness)
        .op("RewardedVideo", &MainMenuHandler::RewardedVideo)
        .op("OpenLeaderBoard", &MainMenuHandler::OpenLeaderBoard)
        .op("CLoseLeaderBoard", &MainMenuHandler::CLoseLeaderBoard)
        .op("RateUsButtonClick", &MainMenuHandler::RateUsButtonClick)
        .op("ShowName", [](MainMenuHandler& m) {
            // Works like OpenHelp in registerLevelUi(): ShowName() wants a reference, so the op
            // hands it the menu's own NameButton and does nothing when that is unset.
            if (m.NameButton) m.ShowName(*m.NameButton);
        })
        .op("deduction", &MainMenuHandler::deduction)
        .op("InsufficientCashShow", &MainMenuHandler::InsufficientCashShow)
        .op("InsufficientCashHide", &MainMenuHandler::InsufficientCashHide)
        .op("ShowCash", &MainMenuHandler::ShowCash)
        .op("RimsShow", &MainMenuHandler::RimsShow)
        .op("Paint", &MainMenuHandler::Paint)
        .op("OpenGarage", &MainMenuHandler::OpenGarage)
        .op("loop", &MainMenuHandler::loop)
        .op("close", &MainMenuHandler::close)
        .op("NextBusButton", &MainMenuHandler::NextBusButton)
        .op("PreviousBusButton", &MainMenuHandler::PreviousBusButton)
        .op("CloseGarage", &MainMenuHandler::CloseGarage);

    using game::LevelSelectionHandler;
    // CityLevels and HighwayLevels are ops here, methods to be called, while GameManager has
    // fields with the same two names. The class in front of the dot decides which one a script
    // gets.
    registerClass<LevelSelectionHandler>("LevelSelectionHandler")
        .field("levelButtons", &LevelSelectionHandler::levelButtons)
        .field("levelImages", &LevelSelectionHandler::levelImages)
        .field("levelLocks", &LevelSelectionHandler::levelLocks)
        .op("unlockLevels", &LevelSelectionHandler::unlockLevels)
        .op("CityLevels", &LevelSelectionHandler::CityLevels)
        .op("HighwayLevels", &LevelSelectionHandler::HighwayLevels)
        .op("Back", &LevelSelectionHandler::Back);

    using game::BusSelectionHandler;
    // NextBus, PreviousBus and Back are ops on this screen but fields on MainMenuHandler, so a
    // script line can't be moved from one screen to the other by changing only the class name. The
    // rims follow the same pattern as in GamePlayHandler, with one field per bus.
    registerClass<BusSelectionHandler>("BusSelectionHandler")
        .field("bus", &BusSelectionHandler::bus)
        .field("PlayButton", &BusSelectionHandler::PlayButton)
        .field("Rims0", &BusSelectionHandler::Rims0)
        .field("Rims1", &BusSelectionHandler::Rims1)
        .field("Rims2", &BusSelectionHandler::Rims2)
        .field("Rims3", &BusSelectionHandler::Rims3)
        .field("busCards", &BusSelectionHandler::busCards)
        .op("loop", &BusSelectionHandler::loop)
        .op("RimsShow", &BusSelectionHandler::RimsShow)
        .op("NextBus", &BusSelectionHandler::NextBus)
        .op("PreviousBus", &BusSelectionHandler::PreviousBus)
        .op("SelectBus", &BusSelectionHandler::SelectBus)
        .op("GoToGarage", &BusSelectionHandler::GoToGarage)
        .op("Back", &BusSelectionHandler::Back);
}
}  // namespace

void registerGameReflection() {
    // Lasts for the whole process, so later calls return at once, even after a scene change. The
    // flag is a plain bool with no lock, so calls have to come from one thread at a time.
    static bool done = false;
    if (done) return;
    // Set before the work starts, so a call made from within one of the functions below would
    // return instead of registering everything again.
    done = true;
    // Supplies the text form of the widgets, which many of the fields bound below are, such as the
    // panels, labels and buttons.
    engine::ui::registerConsoleHandles();
    registerGameCore();
    // The ads have their own file but share the guard above, so they too are registered once.
    registerAdsReflection();
    registerScreens();
    registerLevel();
    registerLevelUi();
    registerMenus();
    registerOptions();
}

}  // namespace console
