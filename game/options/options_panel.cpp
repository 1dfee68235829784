/*
 * Shows the options panel and changes the settings behind it. A button handler changes the shared
 * settings object and calls commit(), which hands the change on for saving and redraws the rows
 * through show(). Rebinding takes two steps: RebindKey() or RebindPad() marks the waiting row and
 * catches the next press, and OfferKey() or OfferPadButton() then binds or refuses it.
 * stopWaiting() ends such a wait before the panel changes page, closes or starts another. While
 * open, the panel listens on the modal layer and takes all input.
 */
#include "game/options/options_panel.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/world.h"
#include "engine/input/input_routing.h"
#include "engine/lang/lang.h"
#include "engine/render/auto_quality.h"
#include "engine/settings/settings.h"
#include "game/core/popup.h"
#include "game/sound/audio_clips_source.h"
#include "game/sound/sound_manager.h"

namespace game {
namespace {
// Rounded, not cut off: a tenth such as 0.7 has no exact float, so cutting could show one percent
// too few.
std::string percent(float v) { return std::to_string(int(std::lround(v * 100.f))) + "%"; }
using engine::lang::msg;
using engine::lang::N_;
std::string onOff(bool v) { return v ? N_("ON") : N_("OFF"); }
// The caller codes the choice: 0 is none, 1 is FXAA, and from 2 up it is the MSAA sample count, so
// 4 reads "4x MSAA".
std::string smoothing(int n) { return n == 0 ? N_("OFF") : n == 1 ? N_("FAST") : std::to_string(n) + "x MSAA"; }
std::string mirrors(int every) {
    return every == 1 ? N_("EVERY FRAME") : every == 2 ? N_("HALF RATE") : N_("QUARTER RATE");
}
std::string shadowsText(const engine::GraphicsQuality& q) {
    // A shadow map smaller than that of a default-built GraphicsQuality counts as low detail, so
    // the text follows the default if that changes.
    return !q.shadows ? N_("OFF") : q.shadowMapSize < engine::GraphicsQuality{}.shadowMapSize ? N_("LOW DETAIL") : N_("ON");
}
std::string scaleText(float scale) { return std::to_string(int(std::lround(scale * 100.f))) + "%"; }
void setText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (t) t->text = s;
}
void setText(const engine::Ref<engine::Text>& t, engine::lang::Message m) {
    if (t) t->set(std::move(m));
}

// An action's title as a part of a sentence: drawn translated.
engine::lang::Word title(const std::string& action) { return {OptionsPanel::actionTitle(action)}; }

// The graphics levels the automatic quality names, for the catalogues.
[[maybe_unused]] constexpr const char* kLevelNames[] = {N_("LOW"), N_("MEDIUM"), N_("HIGH")};

// What the graphics rows draw now: under AUTO what it chose (once a window
// draws), else what the choice asks for.
engine::GraphicsQuality shownQuality(const engine::Settings& s) {
    const auto& status = engine::graphicsStatus();
    if (s.graphics == engine::GraphicsChoice::Auto && status.drawn && status.automatic) return status.actual;
    return engine::graphicsQuality(s);
}

engine::lang::Message graphicsText(const engine::Settings& s) {
    switch (s.graphics) {
        case engine::GraphicsChoice::Auto: {
            const auto& status = engine::graphicsStatus();
            // Before a window has drawn, or while the drawn quality is not automatic, step 0
            // stands in, so the row has a level to name.
            const int step = status.drawn && status.automatic ? status.autoStep : 0;
            return msg("AUTO: {0}", engine::lang::Word{engine::AutoQuality::levelName(step)});
        }
        case engine::GraphicsChoice::Low: return msg("LOW");
        case engine::GraphicsChoice::Medium: return msg("MEDIUM");
        case engine::GraphicsChoice::High: return msg("HIGH");
        case engine::GraphicsChoice::Custom: break;
    }
    return msg("CUSTOM");
}
}  // namespace

void OptionsPanel::awake() {
    instance.claim(*this);
    engine::input(world()).listen(engine::InputLayer::Modal, *this, [this](engine::InputEvents& in) { receive(in); });
}

void OptionsPanel::onDestroy() { stopWaiting(); }

void OptionsPanel::stopWaiting() {
    engine::InputRouter& input = engine::input(world());
    // Only a catch set by this panel is taken back. Both indexes end at -1, which means that no
    // row is waiting.
    if (waitingFor_ >= 0) input.catchNextKey(nullptr);
    if (waitingForPad_ >= 0) input.catchNextPadButton(nullptr);
    waitingFor_ = waitingForPad_ = -1;
}

void OptionsPanel::showPage(bool controls) {
    playButtonClick();
    stopWaiting();
    if (GeneralPage) GeneralPage->setActive(!controls);
    if (ControlsPage) ControlsPage->setActive(controls);
    if (GeneralTab) GeneralTab->color = controls ? TabHidden : TabShown;
    if (ControlsTab) ControlsTab->color = controls ? TabShown : TabHidden;
    setText(Message, "");
    show();
}

bool OptionsPanel::ShowingControls() const { return ControlsPage && ControlsPage->activeSelf(); }

namespace {
// The pad buttons with a title of their own, which is translated; the others
// read as printed on the pad ("A", "START").
constexpr std::pair<const char*, const char*> kPadTitles[] = {
    {"leftshoulder", N_("LEFT SHOULDER")}, {"rightshoulder", N_("RIGHT SHOULDER")}, {"leftstick", N_("LEFT STICK")},
    {"rightstick", N_("RIGHT STICK")},     {"dpup", N_("D-PAD UP")},                {"dpdown", N_("D-PAD DOWN")},
    {"dpleft", N_("D-PAD LEFT")},          {"dpright", N_("D-PAD RIGHT")}};

bool padTitleTranslated(int button) {
    const std::string name = engine::padButtonName(button);
    // A button without a name is shown as "NONE", which is a word to translate.
    if (name.empty()) return true;
    for (const auto& [from, to] : kPadTitles)
        if (name == from) return true;
    return false;
}

engine::lang::Word padTitle(int button) { return {OptionsPanel::padButtonTitle(button), padTitleTranslated(button)}; }
}  // namespace

std::string OptionsPanel::padButtonTitle(int button) {
    const std::string name = engine::padButtonName(button);
    if (name.empty()) return N_("NONE");
    for (const auto& [from, to] : kPadTitles)
        if (name == from) return to;
    std::string out;
    // toupper needs a value in the unsigned char range; a negative char would be undefined.
    // "start" becomes "START" here.
    for (char c : name) out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

engine::lang::Message optionsNotSavedMessage(const std::string& why) {
    // The reason without the path, which the log line at quit names.
    const size_t colon = why.rfind(": ");
    const std::string reason = colon == std::string::npos ? why : why.substr(colon + 2);
    if (reason.empty()) return msg("Options not saved: the file cannot be written");
    // The system's own reason stays as the system gives it.
    return msg("Options not saved: {0}", reason);
}

std::string OptionsPanel::actionTitle(const std::string& action) {
    // These are spelled out because the rule below would give "ENGINE TOGGLE", "GEAR TOGGLE" and
    // plain "CAMERA".
    if (action == "EngineToggle") return N_("ENGINE ON/OFF");
    if (action == "GearToggle") return N_("DRIVE/REVERSE");
    if (action == "Camera") return N_("CAMERA VIEW");
    // The other titles come from the action's name ("SteerLeft" -> "STEER LEFT").
    [[maybe_unused]] static constexpr const char* kTitles[] = {N_("THROTTLE"), N_("BRAKE"), N_("STEER LEFT"),
                                                               N_("STEER RIGHT"), N_("HORN"), N_("PAUSE")};
    std::string out;
    for (size_t i = 0; i < action.size(); ++i) {
        const char c = action[i];
        if (i > 0 && std::isupper(static_cast<unsigned char>(c))) out += ' ';
        out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

void OptionsPanel::applyVolumes() {
    if (auto* sound = SoundManager::Instance()) {
        const auto& s = engine::currentSettings();
        sound->MusicVolume(s.musicVolume);
        sound->EffectsVolume(s.effectsVolume);
    }
}

// A panel still shrinking counts as closed, though its object is active: a second Close() does no
// more than click, and receive() leaves the input to others.
bool OptionsPanel::IsOpen() const { return Panel && Panel->activeSelf() && !closing_; }

void OptionsPanel::Open() {
    playButtonClick();
    if (!Panel) return;
    stopWaiting();
    closing_ = false;
    setText(Message, "");
    // Filled before it appears, so the rows already show the current settings.
    show();
    if (Animated) {
        popup::open(*Panel);
        return;
    }
    // At once: the frame and its content at full size.
    Panel->setActive(true);
    if (const popup::Parts* parts = popup::partsOf(*Panel)) {
        parts->frame->setLocalScale(1.f);
        if (parts->content) parts->content->setLocalScale(1.f);
    }
}

void OptionsPanel::Close() {
    playButtonClick();
    if (!IsOpen()) return;
    stopWaiting();
    if (Animated) {
        // Set before the animation starts and cleared by its callback; until then IsOpen() is
        // false.
        closing_ = true;
        popup::close(*Panel, [this] { closing_ = false; });
    } else {
        Panel->setActive(false);
    }
}

void OptionsPanel::stepVolume(bool music, float delta) {
    playButtonClick();
    auto& s = engine::currentSettings();
    // With 0.7 + 0.1 the sum may be slightly off 0.8; times ten it rounds to 8 and gives 0.8
    // again. At 1.0 a further step up is clamped back to 1.0.
    float& v = music ? s.musicVolume : s.effectsVolume;
    // Whole tenths, so ten presses always reach the end.
    v = std::clamp(std::round((v + delta) * 10.f) / 10.f, 0.f, 1.f);
    applyVolumes();
    commit();
}

void OptionsPanel::ToggleFullscreen() {
    playButtonClick();
    engine::currentSettings().fullscreen = !engine::currentSettings().fullscreen;
    commit();
}

void OptionsPanel::ToggleVsync() {
    playButtonClick();
    engine::currentSettings().vsync = !engine::currentSettings().vsync;
    commit();
}

void OptionsPanel::NextLanguage() {
    playButtonClick();
    const auto& all = engine::lang::languages();
    // Stepping is modulo the list size: with three languages, index 2 leads to (2 + 1) % 3 = 0.
    // The list must not be empty.
    size_t at = 0;
    while (at < all.size() && all[at].code != engine::lang::language()) ++at;
    engine::currentSettings().language = std::string(all[(at + 1) % all.size()].code);
    commit();
}

void OptionsPanel::NextWindowSize() {
    playButtonClick();
    auto& s = engine::currentSettings();
    const auto& sizes = engine::windowSizes();
    // A size that is not in the list, like the last one, leads to the first entry; the list needs
    // at least one.
    auto it = std::find(sizes.begin(), sizes.end(), std::pair{s.windowWidth, s.windowHeight});
    it = (it == sizes.end() || std::next(it) == sizes.end()) ? sizes.begin() : std::next(it);
    s.windowWidth = it->first;
    s.windowHeight = it->second;
    commit();
}

void OptionsPanel::NextGraphics() {
    playButtonClick();
    using engine::GraphicsChoice;
    auto& choice = engine::currentSettings().graphics;
    // Custom falls into the last case and leads to Auto. The round never lands on Custom; that
    // choice is made by beginCustom().
    choice = choice == GraphicsChoice::Auto     ? GraphicsChoice::Low
             : choice == GraphicsChoice::Low    ? GraphicsChoice::Medium
             : choice == GraphicsChoice::Medium ? GraphicsChoice::High
                                                : GraphicsChoice::Auto;
    commit();
}

// Turns the choice into Custom while keeping the picture: the quality shown now is copied into the
// settings, so changing one row leaves the others as they were. Once the choice is Custom it
// returns at once and the mix made so far stays.
void OptionsPanel::beginCustom() {
    auto& s = engine::currentSettings();
    if (s.graphics == engine::GraphicsChoice::Custom) return;
    engine::setCustomGraphics(s, shownQuality(s));
    setText(Message, msg("Graphics: your own mix (CUSTOM)"));
}

void OptionsPanel::ToggleShadows() {
    playButtonClick();
    // Comes before the setting is read: under AUTO or a fixed level the stored shadows value need
    // not be what the row shows.
    beginCustom();
    engine::currentSettings().shadows = !engine::currentSettings().shadows;
    commit();
}

void OptionsPanel::NextResolution() {
    playButtonClick();
    beginCustom();
    float& scale = engine::currentSettings().renderScale;
    // Exact comparison of floats works for a value taken from this same table; one that is not in
    // it starts over at the first scale.
    const auto* at = std::find(std::begin(engine::kRenderScales), std::end(engine::kRenderScales), scale);
    scale = (at == std::end(engine::kRenderScales) || std::next(at) == std::end(engine::kRenderScales)) ? engine::kRenderScales[0]
                                                                                                      : *std::next(at);
    commit();
}

void OptionsPanel::NextAntiAliasing() {
    playButtonClick();
    beginCustom();
    int& aa = engine::currentSettings().antiAliasing;
    // The old value is kept because leaving multisampling needs the notice too: 4 to 0 and 1 to 2
    // show it, 0 to 1 does not.
    const bool wasMultisampled = aa >= 2;
    aa = aa == 0 ? 1 : aa == 1 ? 2 : aa == 2 ? 4 : 0;
    commit();
    // Multisampling is chosen when the window opens.
    if (wasMultisampled || aa >= 2) setText(Message, msg("Smooth edges: from the next start"));
}

void OptionsPanel::NextMirrorRefresh() {
    playButtonClick();
    beginCustom();
    int& every = engine::currentSettings().mirrorRefresh;
    // Runs 1, 2, 4 and back to 1, which mirrors() names every frame, half rate and quarter rate.
    every = every == 1 ? 2 : every == 2 ? 4 : 1;
    commit();
}

void OptionsPanel::RebindKey(int action) {
    playButtonClick();
    const auto actions = engine::drivingActions();
    // `action` is a position in drivingActions(), the same order the key rows use; one outside it
    // is ignored.
    if (action < 0 || action >= int(actions.size())) return;
    const engine::Action a = actions[size_t(action)];
    stopWaiting();
    // Set before show(), which draws "..." in the waiting row.
    waitingFor_ = action;
    awaitKey();
    show();
    setText(Message, msg("Press a key for {0} (Esc keeps {1})", title(std::string(engine::actionInfo(a).name)),
                         engine::keyName(engine::currentSettings().keys.keys(a)[0])));
}

// The next key pressed comes here instead of driving or moving the menu.
void OptionsPanel::awaitKey() {
    engine::input(world()).catchNextKey([self = engine::Ref<OptionsPanel>(*this)](engine::Key key) {
        if (OptionsPanel* panel = self.get()) panel->OfferKey(engine::keyName(key));
    });
}

void OptionsPanel::OfferKey(const std::string& keyName) {
    // A key that arrives when no row waits is dropped; this also keeps -1 from being used as an
    // index below.
    if (waitingFor_ < 0) return;
    engine::InputRouter& input = engine::input(world());
    input.catchNextKey(nullptr);
    auto& s = engine::currentSettings();
    const engine::Action action = engine::drivingActions()[size_t(waitingFor_)];
    const std::string name(engine::actionInfo(action).name);
    // Kept aside, since a refused key sets the wait up again, while show() must find no waiting
    // row to print the keys.
    const int index = waitingFor_;
    waitingFor_ = -1;
    const engine::Key key = engine::keyFromName(keyName);
    // Checked by name, since receive() offers a Back press under this name too.
    if (keyName == "Escape") {
        show();
        setText(Message, msg("{0} stays {1}", title(name), engine::keyName(s.keys.keys(action)[0])));
        return;
    }
    // The key table decides: one key never does two things.
    engine::Action holder{};
    bool refused = false;
    switch (s.keys.bind(action, 0, key, &holder)) {
        case engine::KeyBindings::Result::Bound:
            // The router has its own bindings, so the changed table is copied over to it.
            input.bindings() = s.keys;
            // Written before commit(), so that a failed save can replace it with its own message.
            setText(Message, msg("{0} is now {1}", title(name), engine::keyName(key)));
            commit();
            break;
        case engine::KeyBindings::Result::Conflict:
            setText(Message, msg("{0} is taken by {1}: pick another key", keyName,
                                 title(std::string(engine::actionInfo(holder).name))));
            refused = true;
            break;
        default:
            setText(Message, keyName.empty() ? msg("That key cannot drive: pick another key")
                                             : msg("{0} cannot drive: pick another key", keyName));
            refused = true;
            break;
    }
    show();
    // Refused: still waiting, so the next key is another try and Esc keeps
    // the old one (and leaves the panel open) instead of closing it.
    if (refused) {
        waitingFor_ = index;
        awaitKey();
    }
}

void OptionsPanel::ResetKeys() {
    playButtonClick();
    stopWaiting();
    engine::currentSettings().keys.resetKeys();
    engine::input(world()).bindings() = engine::currentSettings().keys;
    setText(Message, msg("Driving keys reset"));
    commit();
}

void OptionsPanel::RebindPad(int action) {
    playButtonClick();
    const auto actions = engine::drivingActions();
    if (action < 0 || action >= int(actions.size())) return;
    const engine::Action a = actions[size_t(action)];
    stopWaiting();
    waitingForPad_ = action;
    engine::input(world()).catchNextPadButton([self = engine::Ref<OptionsPanel>(*this)](engine::PadButton button) {
        if (OptionsPanel* panel = self.get()) panel->OfferPadButton(engine::padButtonName(button));
    });
    show();
    setText(Message, msg("Press a pad button for {0} (B keeps {1})", title(std::string(engine::actionInfo(a).name)),
                         padTitle(engine::currentSettings().keys.padButton(a))));
}

void OptionsPanel::OfferPadButton(const std::string& buttonName) {
    if (waitingForPad_ < 0) return;
    const engine::Action action = engine::drivingActions()[size_t(waitingForPad_)];
    // Called after the action has been read, since it sets the index to -1. Unlike a refused key,
    // a refused button ends the wait.
    stopWaiting();
    const engine::PadButton button = engine::padButtonFromName(buttonName);
    // B (or Esc) goes back: the old button stays.
    if (button == engine::actionInfo(engine::Action::Back).padButton || buttonName == "Escape") {
        setText(Message, "");
        show();
        return;
    }
    auto& s = engine::currentSettings();
    const std::string name(engine::actionInfo(action).name);
    engine::Action holder{};
    switch (s.keys.bindPad(action, button, &holder)) {
        case engine::KeyBindings::Result::Bound:
            engine::input(world()).bindings() = s.keys;
            setText(Message, msg("{0} is now {1} on the pad", title(name), padTitle(button)));
            commit();
            break;
        case engine::KeyBindings::Result::Conflict:
            setText(Message, msg("{0} is taken by {1}: pick another button", padTitle(button),
                                 title(std::string(engine::actionInfo(holder).name))));
            break;
        default: setText(Message, msg("That button cannot drive: pick another button")); break;
    }
    show();
}

void OptionsPanel::ResetPad() {
    playButtonClick();
    stopWaiting();
    engine::currentSettings().keys.resetPad();
    engine::input(world()).bindings() = engine::currentSettings().keys;
    setText(Message, msg("Pad buttons reset"));
    commit();
}

// show() notes the step it drew in shownAutoStep_, so a step change redraws once and not on every
// update.
void OptionsPanel::update() {
    // The automatic quality may step while the panel is open.
    if (IsOpen() && engine::graphicsStatus().autoStep != shownAutoStep_) show();
}

void OptionsPanel::receive(engine::InputEvents& in) {
    if (!IsOpen()) return;
    if (in.take(engine::Action::Back)) {
        // While a row waits, Back cancels the wait and leaves the panel open; the next press
        // closes it.
        if (waitingFor_ >= 0) {
            OfferKey("Escape");
        } else if (waitingForPad_ >= 0) {
            OfferPadButton("Escape");
        } else {
            Close();
        }
    }
    // Also reached after Close(), so the press that closed the panel does nothing further below
    // it.
    in.takeAll();
}

void OptionsPanel::commit() {
    const bool saved = engine::settingsChanged();
    show();
    // The change holds for this run; the player hears that it will not last.
    if (!saved) setText(Message, optionsNotSavedMessage(engine::settingsSaveError()));
}

// Redraws the rows from the settings and leaves Message alone, so callers may write the message
// before or after it.
void OptionsPanel::show() {
    const auto& s = engine::currentSettings();
    if (MusicSlider) MusicSlider->setValue(s.musicVolume);
    if (EffectsSlider) EffectsSlider->setValue(s.effectsVolume);
    setText(MusicValue, percent(s.musicVolume));
    setText(EffectsValue, percent(s.effectsVolume));
    setText(FullscreenValue, onOff(s.fullscreen));
    setText(VsyncValue, onOff(s.vsync));
    setText(WindowValue, std::to_string(s.windowWidth) + " x " + std::to_string(s.windowHeight));
    if (LanguageValue) {
        // Each language by its own name, whatever the language shown.
        LanguageValue->translate = false;
        // With an empty setting the row names the language in use.
        const std::string code = s.language.empty() ? engine::lang::language() : s.language;
        for (const auto& l : engine::lang::languages())
            if (l.code == code) setText(LanguageValue, std::string(l.name));
    }
    const engine::GraphicsQuality q = shownQuality(s);
    shownAutoStep_ = engine::graphicsStatus().autoStep;
    setText(GraphicsValue, graphicsText(s));
    setText(ShadowsValue, shadowsText(q));
    // MSAA wins when both are on: 4 samples with FXAA read "4x MSAA", 1 sample with FXAA reads
    // "FAST".
    setText(AntiAliasingValue, smoothing(q.msaaSamples >= 2 ? q.msaaSamples : q.fxaa ? 1 : 0));
    setText(MirrorValue, mirrors(q.mirrorRefresh));
    setText(ResolutionValue, scaleText(q.renderScale));
    // Every key of the action, the main one first ("S, Down, Space").
    const auto actions = engine::drivingActions();
    // Row i belongs to action i; the shorter of the two lists ends the loop.
    for (size_t i = 0; i < KeyValues.size() && i < actions.size(); ++i) {
        std::string keys;
        for (engine::Key k : s.keys.keys(actions[i])) {
            // Empty slots are left out, so S, no key and Space read "S, Space".
            if (k == engine::kNoKey) continue;
            keys += (keys.empty() ? "" : ", ") + engine::keyName(k);
        }
        if (KeyValues[i]) KeyValues[i]->translate = false;  // key names read as on the keyboard
        setText(KeyValues[i], int(i) == waitingFor_ ? "..." : keys);
    }
    for (size_t i = 0; i < PadValues.size() && i < actions.size(); ++i) {
        // Set on each redraw because a row can go from "LEFT SHOULDER", which is translated, to
        // "A", which is not.
        if (PadValues[i]) PadValues[i]->translate = int(i) == waitingForPad_ || padTitleTranslated(s.keys.padButton(actions[i]));
        setText(PadValues[i], int(i) == waitingForPad_ ? "..." : padButtonTitle(s.keys.padButton(actions[i])));
    }
}

}  // namespace game
