// The text atlas's packer: rectangles never overlap or leave the picture,
// texts of one size share shelves, and a full picture says so until cleared.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/render/atlas_packer.h"

using engine::AtlasPacker;
using engine::AtlasSlot;

namespace {
struct Placed {
    int x, y, w, h;
};
bool overlap(const Placed& a, const Placed& b) { return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h; }
}  // namespace

TEST(AtlasPacker, PlacedTextsStayInsideAndApart) {
    AtlasPacker packer(256, 256);
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> width(4, 120), height(8, 40);
    std::vector<Placed> placed;
    for (int i = 0; i < 200; ++i) {
        const int w = width(rng), h = height(rng);
        const auto slot = packer.place(w, h);
        if (!slot) continue;
        const Placed p{slot->x, slot->y, w, h};
        EXPECT_GE(p.x, 0);
        EXPECT_GE(p.y, 0);
        EXPECT_LE(p.x + w, 256);
        EXPECT_LE(p.y + h, 256);
        for (const Placed& q : placed) EXPECT_FALSE(overlap(p, q)) << i;
        placed.push_back(p);
    }
    // A good share of them fitted before the picture filled up.
    EXPECT_GT(placed.size(), 20u);
}

TEST(AtlasPacker, TextsOfOneSizeShareAShelf) {
    AtlasPacker packer(256, 256);
    const auto a = packer.place(100, 20), b = packer.place(100, 18);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->y, b->y);
    EXPECT_EQ(b->x, 101);  // one texel apart
    // Much shorter: a shelf of its own, not the tall one.
    const auto c = packer.place(30, 8);
    ASSERT_TRUE(c);
    EXPECT_GT(c->y, a->y);
}

TEST(AtlasPacker, RefusesWhatCannotFitUntilCleared) {
    struct Case {
        int w, h;
        bool fits;
    };
    const Case cases[] = {{64, 64, true}, {63, 63, true}, {65, 10, false}, {10, 65, false}, {0, 10, false}};
    for (const Case& c : cases) {
        AtlasPacker packer(64, 64, 0);
        EXPECT_EQ(packer.place(c.w, c.h).has_value(), c.fits) << c.w << "x" << c.h;
    }
    AtlasPacker packer(64, 64, 0);
    ASSERT_TRUE(packer.place(64, 40));
    EXPECT_FALSE(packer.place(64, 40));
    packer.clear();
    EXPECT_TRUE(packer.place(64, 40));
    packer.reset(128, 128);
    EXPECT_TRUE(packer.place(128, 80));
}

TEST(AtlasPacker, AShelfIsReusedOnceAllItsTextsAreReleased) {
    AtlasPacker packer(64, 40, 0);
    const auto a = packer.place(40, 20), b = packer.place(20, 20), c = packer.place(64, 20);
    ASSERT_TRUE(a && b && c);
    EXPECT_FALSE(packer.place(30, 20));  // both shelves are full
    packer.release(*a);
    EXPECT_FALSE(packer.place(30, 20));  // b still holds the first shelf
    packer.release(*b);
    const auto d = packer.place(30, 20);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->y, a->y);
    EXPECT_EQ(d->x, 0);
}
