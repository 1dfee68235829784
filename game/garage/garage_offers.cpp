/*
 * Splits the garage's offers into two steps: the stepOffer, paintOffer and busOffer functions work
 * out a state from plain numbers without touching preferences or widgets, and showOffer turns that
 * state into a button's look and a price text. A caller that changes cash or purchases has to run
 * both again, since nothing here remembers a state.
 */
#include "game/garage/garage_offers.h"

namespace game {

namespace {
constexpr engine::Color kPriceColor = engine::Color::rgb(255, 206, 84);
constexpr engine::Color kTooDearColor = engine::Color::rgb(255, 92, 80);
constexpr engine::Color kOwnedColor = engine::Color::rgb(170, 230, 180);
constexpr engine::Color kInUseColor = engine::Color::rgb(255, 255, 255);
}  // namespace

OfferState stepOffer(int index, int bought, int price, int cash, bool lastInUse) {
    // With bought = 3 and lastInUse set, indexes 0 and 1 are owned, 2 is in use, 3 is for sale and
    // 4 onwards is locked.
    if (index < bought) return lastInUse && index == bought - 1 ? OfferState::InUse : OfferState::Owned;
    if (index > bought) return OfferState::Locked;
    // A price equal to the cash is still affordable.
    return price > cash ? OfferState::TooDear : OfferState::Affordable;
}

OfferState paintOffer(int value, bool bought, int chosen, int price, int cash) {
    // Tested before ownership, so a bought paint that is also the chosen one reads as in use.
    if (value == chosen) return OfferState::InUse;
    if (value == 0 || bought) return OfferState::Owned;
    return price > cash ? OfferState::TooDear : OfferState::Affordable;
}

OfferState busOffer(bool owned, int price, int cash) {
    if (owned) return OfferState::Owned;
    return price > cash ? OfferState::TooDear : OfferState::Affordable;
}

std::string cashText(int amount) {
    std::string text = "$";  // appended: GCC 12 warns falsely on "$" + text
    text += std::to_string(amount);
    return text;
}

void showOffer(const OfferView& view, OfferState state) {
    if (engine::Button* b = view.button.get()) {
        // Both flags are assigned on every call, so a button recovers its normal look once the
        // cash suffices or the step unlocks.
        b->dimmed = state == OfferState::TooDear;
        // Bought steps are spent, not locked: their mark says so instead.
        b->lockGlyph = state == OfferState::Locked;
    }
    engine::Text* t = view.price.get();
    if (!t) return;
    switch (state) {
        case OfferState::Owned:
            t->text = engine::lang::N_("OWNED");
            t->color = kOwnedColor;
            break;
        case OfferState::InUse:
            t->text = engine::lang::N_("IN USE");
            t->color = kInUseColor;
            break;
        case OfferState::TooDear:
            t->text = cashText(view.cost);
            t->color = kTooDearColor;
            break;
        // Covers Affordable and Locked alike: a locked step shows its price in the normal colour
        // and differs only by the lock on its button.
        default:
            t->text = cashText(view.cost);
            t->color = kPriceColor;
            break;
    }
}

}  // namespace game
