#pragma once
// How the garage shows what is on offer: each step, rim, paint and bus button
// reads as locked, affordable, too dear (price in red, button dimmed but
// still pressable, so the not-enough-cash pop-up answers), owned or in use.
// Only the look: the purchases themselves are GaragePanel's.
#include <string>

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace game {

enum class OfferState { Locked, Affordable, TooDear, Owned, InUse };

/// A step of a row (engine, brake or rim) of which `bought` are bought:
/// earlier ones owned (the last rim in use, as rims stack), the next one
/// affordable when `price` is not above `cash`, later ones locked.
OfferState stepOffer(int index, int bought, int price, int cash, bool lastInUse = false);
/// A paint: the bus's own colour (0) is always owned; the one chosen is in use.
OfferState paintOffer(int value, bool bought, int chosen, int price, int cash);
/// A bus for sale: owned, or affordable / too dear by its price.
OfferState busOffer(bool owned, int price, int cash);

/// One offer button and its price text ("$500", "OWNED", "IN USE").
struct OfferView {
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> price;
    int cost = 0;
};

/// Dims the button when too dear and writes and colours its price text.
void showOffer(const OfferView& view, OfferState state);

/// "$500".
std::string cashText(int amount);

}  // namespace game
