/*
 * Turns a finished trip into its pay, score and stars, and words the reasons for them.
 * computeTrip() derives happiness from the gauge, picks the multiplier by band and applies it to
 * the earning; the other functions grade or describe such figures.
 */
#include "game/level_ui/trip_results.h"

#include <cstdio>

namespace game {

namespace {
constexpr int kHighwayBonusPerPassenger = 100;
constexpr int kCityWinBonus = 150;
constexpr int kLossBonus = 50;
}  // namespace

// Lower bounds are inclusive: 80 pays double, 79.9 pays 1.5 times.
float happinessMultiplier(float H) {
    if (H >= 80.f) return 2.f;
    if (H >= 50.f) return 1.5f;
    if (H >= 20.f) return 1.f;
    return 0.2f;
}

int starsForMultiplier(float M) {
    if (M >= 2.f) return 3;
    if (M >= 1.5f) return 2;
    if (M >= 1.f) return 1;
    return 0;
}

engine::lang::Message multiplierNote(float H, float M) {
    using engine::lang::msg;
    // Truncated, not rounded, so 79.9 reads as 79% and agrees with the 50% to 79% band it was paid
    // in.
    const std::string h = std::to_string(static_cast<int>(H));
    if (M >= 2.f) return msg("Happiness {0}%: 80% or more doubles the pay", h);
    if (M >= 1.5f) return msg("Happiness {0}%: 50% to 79% pays x1.5", h);
    if (M >= 1.f) return msg("Happiness {0}%: 20% to 49% pays the earning once", h);
    return msg("Happiness {0}%: below 20% keeps only a fifth of the pay", h);
}

// An empty tank counts only when the player quit from the SOS; any other loss is put down to
// unhappiness.
std::string loseReason(bool quitFromSos, bool dryTank) {
    if (!quitFromSos) return "unhappy";
    return dryTank ? "fuel" : "quit";
}

std::string loseReasonText(const std::string& reason) {
    using engine::lang::N_;
    if (reason == "fuel") return N_("Out of fuel");
    if (reason == "unhappy") return N_("The passengers were too unhappy");
    return N_("You quit the level");
}

int averageHappiness(int stored, int Hp) {
    // Summed in 64 bits so a damaged stored value cannot overflow.
    return static_cast<int>((static_cast<long long>(stored) + Hp) / 2);
}

// A mode 0 win over 1500 m with gauge 25 and 4 passengers: Hp 75, base 1500 / 75 = 20, bonus 400,
// E 420, M 1.5, T 630.
TripFigures computeTrip(const TripOutcome& trip) {
    TripFigures f;
    f.Dm = static_cast<int>(trip.distance);
    f.H = 100.f - trip.gauge;
    f.Hp = static_cast<int>(f.H);
    // Whole-number division; happiness below 1% truncates to zero and would otherwise divide by
    // it.
    f.base = f.Hp != 0 ? f.Dm / f.Hp : 0;
    if (!trip.win) {
        f.bonus = kLossBonus;
    } else if (trip.gameMode == 0) {
        f.bonus = kHighwayBonusPerPassenger * trip.passengers;
    } else {
        f.bonus = kCityWinBonus;
    }
    f.E = f.base + f.bonus;
    f.M = trip.win ? happinessMultiplier(f.H) : 1.f;
    // Single precision on purpose: 0.2f * 203 is 40.6000003, paid as 40.
    const float total = f.M * static_cast<float>(f.E);
    f.T = static_cast<int>(total);
    // The multiplier is cut to a whole number here, so 1.5 counts T once and 0.2 leaves only the
    // distance.
    f.S = trip.win ? static_cast<int>(f.M) * f.T + f.Dm : 0;
    return f;
}

std::string formatGeneral(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
    return buf;
}

std::string formatDistance(float metres) { return formatGeneral(metres) + " m"; }

}  // namespace game
