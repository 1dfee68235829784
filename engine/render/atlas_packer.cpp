/*
 * Fills the picture in horizontal shelves, each with a running right edge and a count of live
 * rectangles. Shelves never move or merge, so a slot's index holds until clear or reset.
 */
#include "engine/render/atlas_packer.h"

namespace engine {

AtlasPacker::AtlasPacker(int width, int height, int padding) : width_(width), height_(height), padding_(padding) {}

std::optional<AtlasSlot> AtlasPacker::place(int w, int h) {
    if (w <= 0 || h <= 0) return std::nullopt;
    const int pw = w + padding_, ph = h + padding_;
    if (pw > width_) return std::nullopt;
    // A shelf up to a third taller than the rectangle: texts of one size share shelves.
    for (size_t i = 0; i < shelves_.size(); ++i) {
        Shelf& s = shelves_[i];
        // A padded height of 12 accepts shelves 12 to 16 texels high (16 * 3 <= 12 * 4).
        if (s.height >= ph && s.height * 3 <= ph * 4 && width_ - s.used >= pw) {
            const AtlasSlot slot{s.used, s.y, static_cast<int>(i)};
            s.used += pw;
            ++s.live;
            return slot;
        }
    }
    if (bottom_ + ph > height_) return std::nullopt;
    shelves_.push_back({bottom_, ph, pw, 1});
    const AtlasSlot slot{0, bottom_, static_cast<int>(shelves_.size()) - 1};
    bottom_ += ph;
    return slot;
}

void AtlasPacker::release(const AtlasSlot& slot) {
    if (slot.shelf < 0 || static_cast<size_t>(slot.shelf) >= shelves_.size()) return;
    Shelf& s = shelves_[static_cast<size_t>(slot.shelf)];
    // Only an emptied shelf is rewound, and it keeps its row and height; the live check stops the
    // count going below zero.
    if (s.live > 0 && --s.live == 0) s.used = 0;
}

void AtlasPacker::clear() {
    shelves_.clear();
    bottom_ = 0;
}

void AtlasPacker::reset(int width, int height) {
    width_ = width, height_ = height;
    clear();
}

}  // namespace engine
