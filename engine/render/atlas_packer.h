#pragma once
// Places rectangles (rasterised texts) in one picture, shelf by shelf: a
// rectangle goes on the first shelf tall enough and not much taller that
// has room left, else on a new shelf under the last. Space comes back a
// shelf at a time, once every rectangle on it has been released (a number
// that keeps changing leaves its old values there until they go); a full
// picture is cleared and filled again with what is still shown. Plain data, no GL.
#include <optional>
#include <vector>

namespace engine {

struct AtlasSlot {
    int x = 0, y = 0;  // top-left texel
    int shelf = 0;
};

class AtlasPacker {
public:
    AtlasPacker(int width, int height, int padding = 1);

    /// A place for a w x h rectangle, or none when it does not fit.
    std::optional<AtlasSlot> place(int w, int h);
    /// Gives a placed rectangle's space back (with its shelf's, when it was the last there).
    void release(const AtlasSlot& slot);
    /// Empties the picture (same size).
    void clear();
    /// Empties it at a new size.
    void reset(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

private:
    struct Shelf {
        int y = 0, height = 0, used = 0;
        int live = 0;  // rectangles placed and not released
    };
    int width_, height_, padding_;
    int bottom_ = 0;  // first row below the last shelf
    std::vector<Shelf> shelves_;
};

}  // namespace engine
