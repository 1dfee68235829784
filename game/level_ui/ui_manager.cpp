#include "game/level_ui/ui_manager.h"

namespace game {

// Placeholder bodies until the level interface lands.
void UIManager::awake() { instance.claim(*this); }
void UIManager::start() {}
void UIManager::update() {}
void UIManager::Win(float, float) {}
void UIManager::Lose() {}
void UIManager::OpenLose() {}
void UIManager::NextLevel() {}
void UIManager::Restart() {}
void UIManager::MainMenu() {}
void UIManager::HideShowDashboard() {}
void UIManager::MirrorsOnOff() {}
void UIManager::Horn() {}
void UIManager::OpenPause() {}
void UIManager::ClosePause() {}
void UIManager::OpenSOS() {}
void UIManager::CloseSOS() {}
void UIManager::Refuel() {}
void UIManager::ResetPosition() {}
void UIManager::OpenHelp(engine::Text&) {}

}  // namespace game
