#pragma once
// The garage's view of the screen that holds the player's cash: the main
// menu implements it (its cash label, its insufficient-cash popup, its
// debit). A garage panel with no desk on screen keeps the record itself.
#include "engine/core/component.h"
#include "engine/core/instance.h"

namespace game {

class CashDesk : public engine::Behaviour {
public:
    static inline engine::Instance<CashDesk> instance;

    /// Set by the showroom's GARAGE button: the next desk opens on its garage.
    static inline bool openGarageOnStart = false;

    /// The cash text from the record.
    virtual void ShowCash() = 0;
    /// The insufficient-cash popup.
    virtual void InsufficientCashShow() = 0;
    /// Takes `cost` from the cash, saves, and shows the new amount.
    virtual void deduction(int cost) = 0;
};

}  // namespace game
