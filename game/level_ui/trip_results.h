#pragma once
// The pay-out of a finished trip: pure arithmetic from the happiness gauge
// and the distance driven, plus the text formats the result panels use.
#include <string>

#include "engine/lang/lang.h"

namespace game {

struct TripOutcome {
    float gauge = 0.f;     // g: the happiness gauge (discontent, 0 to 100)
    float distance = 0.f;  // D: metres driven in this level
    bool win = false;
    int gameMode = 0;    // 0 Highway, otherwise City
    int passengers = 0;  // boarded at the stop (Highway win bonus)
};

struct TripFigures {
    int Dm = 0;     // distance truncated
    float H = 0.f;  // happiness percentage, 100 - g
    int Hp = 0;     // H truncated
    int base = 0;   // Dm / Hp, 0 when Hp is 0
    int bonus = 0;
    int E = 0;      // earning
    float M = 1.f;  // multiplier (1 on a loss)
    int T = 0;      // total paid
    int S = 0;      // score (wins only; 0 on a loss)
};

TripFigures computeTrip(const TripOutcome& trip);

/// Happiness multiplier of a win; the lower bound belongs to the band.
float happinessMultiplier(float H);

/// Stars a win earns from its multiplier's band: 3 for 2, 2 for 1.5, 1 for
/// 1 and 0 for 0.2.
int starsForMultiplier(float M);

/// The line under a win's figures that says how the happiness set the
/// multiplier, such as "Happiness 90%: 80% or more doubles the pay".
engine::lang::Message multiplierNote(float H, float M);

/// Why a level was lost, as the console reads it: "unhappy" when the
/// discontent watcher ended it, "fuel" when it was quit from the SOS panel a
/// dry tank opened, "quit" when quit from an SOS panel the player opened.
std::string loseReason(bool quitFromSos, bool dryTank);
/// The lose panel's line for a reason of loseReason.
std::string loseReasonText(const std::string& reason);

/// The stored running average after a trip: (stored + Hp) / 2, truncated.
int averageHappiness(int stored, int Hp);

/// General float format of at most seven significant digits (2, 1.5, 0.2, 852).
std::string formatGeneral(float v);
/// A distance in the general format followed by " m".
std::string formatDistance(float metres);

}  // namespace game
