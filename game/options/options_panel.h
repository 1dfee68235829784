#pragma once
// The options panel: music and effects volume, fullscreen, vsync, window
// size and language, graphics quality (the GENERAL page), the driving keys and the pad
// buttons (the CONTROLS page). Every change is applied at once
// and saved in the options file (engine/settings), never in the progress
// store. Opened from the main menu's settings panel and from the pause panel.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/instance.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/input/input_receiver.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace game {

class OptionsPanel : public engine::Behaviour {
public:
    static inline engine::Instance<OptionsPanel> instance;

    engine::Ref<engine::Object> Panel;  // a pop-up panel with its parts (game/core/popup.h)
    bool Animated = true;               // false over the pause panel, where time all but stands still
    engine::Ref<engine::Slider> MusicSlider, EffectsSlider;
    engine::Ref<engine::Text> MusicValue, EffectsValue;
    engine::Ref<engine::Object> GeneralPage, ControlsPage;  // one shown at a time
    engine::Ref<engine::Text> GeneralTab, ControlsTab;      // the page buttons' captions
    engine::Color TabShown = engine::colors::white, TabHidden = engine::colors::white;
    engine::Ref<engine::Text> FullscreenValue, VsyncValue, WindowValue;
    engine::Ref<engine::Text> LanguageValue;  // the language's own name ("Deutsch")
    engine::Ref<engine::Text> GraphicsValue;  // AUTO / LOW / MEDIUM / HIGH / CUSTOM; under AUTO what it chose
    engine::Ref<engine::Text> ShadowsValue, AntiAliasingValue, MirrorValue, ResolutionValue;
    std::vector<engine::Ref<engine::Text>> KeyValues;  // one per driving action, in the options' order
    std::vector<engine::Ref<engine::Text>> PadValues;  // the same for the pad buttons
    engine::Ref<engine::Text> Message;                 // key prompts and refusals

    void Open();
    void Close();
    bool IsOpen() const;

    void MusicDown() { stepVolume(true, -kVolumeStep); }
    void MusicUp() { stepVolume(true, kVolumeStep); }
    void EffectsDown() { stepVolume(false, -kVolumeStep); }
    void EffectsUp() { stepVolume(false, kVolumeStep); }
    void ShowGeneral() { showPage(false); }
    void ShowControls() { showPage(true); }
    bool ShowingControls() const;
    void ToggleFullscreen();
    void ToggleVsync();
    void NextWindowSize();
    /// English -> German -> French -> English, from the one shown; every
    /// text is drawn in it at once.
    void NextLanguage();
    /// AUTO -> LOW -> MEDIUM -> HIGH -> AUTO (CUSTOM -> AUTO). The rows
    /// below then show what the choice draws.
    void NextGraphics();
    /// The rows below the graphics row: a change there makes the choice
    /// CUSTOM, starting from what was on screen.
    void ToggleShadows();
    void NextAntiAliasing();
    void NextMirrorRefresh();
    void NextResolution();
    /// Waits for the next key, which then drives the action (index into the keys).
    void RebindKey(int action);
    /// A key name offered while waiting: bound unless another action has it.
    void OfferKey(const std::string& keyName);
    void ResetKeys();
    /// Waits for the next pad button, which then does the action (index into the keys).
    void RebindPad(int action);
    /// A pad button (SDL's name: "x", "leftshoulder") offered while waiting:
    /// bound unless another action has it; B keeps the old one.
    void OfferPadButton(const std::string& buttonName);
    void ResetPad();
    /// "leftshoulder" -> "LEFT SHOULDER", "dpup" -> "D-PAD UP", none -> "NONE".
    static std::string padButtonTitle(int button);

    /// The volumes of the options into the sound player (also at start).
    static void applyVolumes();
    /// "Throttle" -> "THROTTLE", "SteerLeft" -> "STEER LEFT", "GearToggle" -> "DRIVE/REVERSE".
    static std::string actionTitle(const std::string& action);

    static constexpr float kVolumeStep = 0.1f;

protected:
    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    void stepVolume(bool music, float delta);
    void showPage(bool controls);
    void stopWaiting();
    void beginCustom();
    void commit();
    void show();
    /// While open the panel has the keys to itself: Esc cancels a key being
    /// chosen, else closes it; nothing reaches the panels behind.
    void receive(engine::InputEvents& in);
    int waitingFor_ = -1;     // a key being chosen for this action
    int waitingForPad_ = -1;  // a pad button being chosen for this action
    void awaitKey();
    bool closing_ = false;
    int shownAutoStep_ = -1;
};

/// The panel's message when a change could not be saved (`why` from the settings).
engine::lang::Message optionsNotSavedMessage(const std::string& why);

}  // namespace game
