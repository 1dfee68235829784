/*
 * Turns stored preference numbers into what is seen on a bus: a rim count into shown rim variants,
 * a paint number into a material colour. rimsShow and paintShow work on the bus in view, and both
 * leave things as they are when the bus number is outside 0 to 3.
 */
#include "game/garage/bus_appearance.h"

#include "engine/store/pref_store.h"
#include "game/core/pref_keys.h"
#include "game/garage/rim_holder.h"

namespace game {

namespace {
bool isBus(int n) { return n >= 0 && n < keys::kBusCount; }
}  // namespace

void showStoredRims(int bus, const RimHolders& holders) {
    if (!isBus(bus)) return;
    const int k = engine::prefs().getInt(keys::busRimPartsKey(bus));
    for (const auto& holder : holders) {
        if (const RimHolder* rims = holder ? holder->get<RimHolder>() : nullptr) rims->showUpTo(k);
    }
}

std::optional<engine::Color> storedPaintColor(int bus, const std::array<engine::Color, 7>& colors) {
    if (!isBus(bus)) return std::nullopt;
    const int p = engine::prefs().getInt(keys::busPaintKey(bus));
    // A key never written reads as 0, so an unpainted bus gets its own colour. Stored paint 2
    // picks colors[5].
    if (p == 0) return colors[size_t(bus)];
    if (p >= 1 && p <= 3) return colors[size_t(3 + p)];
    return std::nullopt;
}

void rimsShow(int busSelected, size_t modelCount, const std::array<RimHolders, 4>& rims,
              const std::vector<engine::Ref<engine::Object>>* models) {
    for (size_t i = 0; i < modelCount; ++i) {
        const bool inView = static_cast<int>(i) == busSelected;
        if (models && i < models->size() && (*models)[i]) (*models)[i]->setActive(inView);
        // rims has exactly four entries while modelCount comes from the caller, so the isBus test
        // also keeps rims[i] in range.
        if (inView && isBus(busSelected)) showStoredRims(busSelected, rims[i]);
    }
}

void paintShow(int busSelected, const std::array<engine::MaterialRef, 4>& busM,
               const std::array<engine::Color, 7>& colors) {
    const auto color = storedPaintColor(busSelected, colors);
    // A colour is returned only for a bus from 0 to 3, so past this point the index into busM is
    // valid.
    if (!color) return;
    if (const auto& material = busM[size_t(busSelected)]) material->color = *color;
}

void paintAllStored(const std::array<engine::MaterialRef, 4>& busM, const std::array<engine::Color, 7>& colors) {
    for (int bus = 0; bus < keys::kBusCount; ++bus) paintShow(bus, busM, colors);
}

}  // namespace game
