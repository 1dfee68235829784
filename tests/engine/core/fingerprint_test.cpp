// The fingerprint tells a changed byte anywhere in what it is fed: in the
// words it takes eight bytes at a time and in the bytes left over, whichever
// bit of the byte flips.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/fingerprint.h"

namespace {

uint64_t of(const std::vector<unsigned char>& bytes) {
    engine::Fingerprint f;
    f.mix(bytes.data(), bytes.size());
    return f.h;
}

}  // namespace

TEST(Fingerprint, AnyFlippedBitChangesIt) {
    for (const size_t length : {size_t(1), size_t(7), size_t(8), size_t(13), size_t(64)}) {
        std::vector<unsigned char> bytes(length);
        for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<unsigned char>(i * 37 + 11);
        const uint64_t whole = of(bytes);
        for (size_t i = 0; i < length; ++i) {
            for (int bit = 0; bit < 8; ++bit) {
                SCOPED_TRACE(testing::Message() << length << " bytes, byte " << i << ", bit " << bit);
                bytes[i] ^= static_cast<unsigned char>(1u << bit);
                EXPECT_NE(of(bytes), whole);
                bytes[i] ^= static_cast<unsigned char>(1u << bit);
            }
        }
    }
}

TEST(Fingerprint, PiecesOfWholeWordsFingerprintAsTheWholeInTheirOrder) {
    // Pieces of whole words fingerprint as the whole; the order of the pieces counts.
    std::vector<unsigned char> bytes(32);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i + 1);
    engine::Fingerprint pieces;
    pieces.mix(bytes.data(), 16);
    pieces.mix(bytes.data() + 16, 16);
    EXPECT_EQ(pieces.h, of(bytes));
    engine::Fingerprint swapped;
    swapped.mix(bytes.data() + 16, 16);
    swapped.mix(bytes.data(), 16);
    EXPECT_NE(swapped.h, of(bytes));
}
