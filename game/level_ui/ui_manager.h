#pragma once
// The in-level UI controller: trip results, the driving HUD, the pause and
// SOS panels and the pop-up messages. One per "GamePlay" scene.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/instance.h"
#include "engine/core/math.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/level/level_outcomes.h"

namespace game {

class UIManager : public LevelOutcomes {
public:
    static inline engine::Instance<UIManager> instance;

    // Trip results
    engine::Ref<engine::Object> Main;       // root of the driving HUD
    engine::Ref<engine::Object> WinPanel;   // first child: the frame
    engine::Ref<engine::Object> LosePanel;  // first child: the frame
    /// Each panel's frame, which its opening and closing scale, and the win
    /// panel's next-level button: wired with the panels.
    engine::Ref<engine::Object> WinFrame, LoseFrame, SoSFrame, PauseFrame;
    engine::Ref<engine::Object> NextLevelButton;
    engine::Ref<engine::Text> EarningText, HappinessText, TotalText, DistanceText, ScoreText;
    engine::Ref<engine::Text> LoseEarningText, LoseHappinessText, LoseTotalText, LoseDistanceText;
    /// The lit stars of the win panel, shown up to the stars earned.
    std::vector<engine::Ref<engine::Object>> WinStars;
    engine::Ref<engine::Text> MultiplierNote;   // win: how the happiness set the multiplier
    engine::Ref<engine::Text> LoseReasonText;   // loss: why the level was lost

    /// The outcome of the finished trip: stars of a win (0 to 3) and the
    /// reason of a loss ("unhappy", "fuel", "quit"; empty until lost).
    int Stars = 0;
    std::string LoseReason;

    // HUD, pause and SOS
    engine::Ref<engine::Object> SoSPanel;    // first child: the frame
    engine::Ref<engine::Object> PausePanel;  // first child: the frame
    engine::SpriteRef EngineOff, EngineOn;
    engine::Ref<engine::Object> Enginebtn;    // with an Image
    engine::Ref<engine::Object> HideShowBtn;  // with a Button and an Image; this object slides
    engine::SpriteRef HideImage, ShowImage;
    std::vector<engine::Ref<engine::Object>> Mirror;
    engine::Ref<engine::Object> MiniMap;  // the mini map's camera, off with the HUD after a trip
    engine::Ref<engine::Text> Help;
    engine::Ref<engine::Object> Player;
    engine::Ref<engine::Text> CashText, RefuelText;
    engine::Ref<engine::Button> SOSBack, SOSRespawn, SOSRefuel, SOSQuit;
    engine::Vec3 Pos{0.f};

    /// Index of the last city level: its win panel offers no next level.
    int LastCityLevel = 4;

    // Trip results
    void Win(float Happiness, float distance);
    void Lose();
    void OpenLose();
    void NextLevel();
    void Restart();
    void MainMenu();

    // HUD, pause and SOS
    void HideShowDashboard();
    void MirrorsOnOff();
    void Horn();
    void OpenPause();
    void ClosePause();
    void OpenSOS();
    void CloseSOS();
    void Refuel();
    void ResetPosition();
    void OpenHelp(engine::Text& x);

    /// True once a win or a loss has been paid out; later calls are ignored.
    bool tripFinished() const { return tripFinished_; }

    // What the level's rules report.
    void noticeShown(engine::Text& label) override { OpenHelp(label); }
    void parked(float happiness, float distance) override { Win(happiness, distance); }
    void outOfFuel() override;
    void refuelUnaffordable() override;
    void stopTaken(int cityLevel, std::string_view tag) override;
    void discontentFull() override { Lose(); }
    void respawnPointPassed(engine::Vec3 position) override { Pos = position; }

    void awake() override;
    void start() override;
    void update() override;

private:
    void showEngineFace();
    /// The keys and buttons the help panel promises for the HUD's own
    /// controls: P closes the pause panel (its layer) or opens it (the HUD's), H honks.
    void listenToKeys();
    void openPanel(const engine::Ref<engine::Object>& panel, const engine::Ref<engine::Object>& frame,
                   float openTimeScale, std::function<void()> opened);
    void closePanel(const engine::Ref<engine::Object>& panel, const engine::Ref<engine::Object>& frame);
    void hideHudAndRest(float timeScale);

    bool tripFinished_ = false;
    bool sosRefuelled_ = false;  // one paid refuel per opening of the SOS panel
    bool sosForDryTank_ = false;  // the open SOS panel was opened by an empty tank
};

}  // namespace game
