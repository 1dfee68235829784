#include "engine/render/atlas_packer.h"

namespace engine {

AtlasPacker::AtlasPacker(int width, int height, int padding) : width_(width), height_(height), padding_(padding) {}

std::optional<AtlasSlot> AtlasPacker::place(int w, int h) {
    if (w <= 0 || h <= 0) return std::nullopt;
    const int pw = w + padding_, ph = h + padding_;
    if (pw > width_) return std::nullopt;
    // A shelf up to a third taller than the rectangle: texts of one size share shelves.
    for (Shelf& s : shelves_) {
        if (s.height >= ph && s.height * 3 <= ph * 4 && width_ - s.used >= pw) {
            const AtlasSlot slot{s.used, s.y};
            s.used += pw;
            return slot;
        }
    }
    if (bottom_ + ph > height_) return std::nullopt;
    shelves_.push_back({bottom_, ph, pw});
    const AtlasSlot slot{0, bottom_};
    bottom_ += ph;
    return slot;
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
