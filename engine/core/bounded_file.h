#pragma once
// Reading a small text file the player or the install may have replaced with
// anything: only a regular file up to a size cap is read, so a link to
// /dev/zero, a FIFO or a huge file costs nothing but one error line.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// What the game's own small files (options, ad settings, the data
/// manifest) may weigh.
inline constexpr size_t kMaxSmallFileBytes = 1u << 20;

struct SmallFile {
    bool missing = false;  // no such file (not an error: the defaults apply)
    std::string text;      // the contents when read
    std::string error;     // why it was not read; empty when read or missing

    bool ok() const { return !missing && error.empty(); }
};

/// Reads `file` when it is a regular file of at most `cap` bytes; never
/// blocks on a FIFO or a device.
SmallFile readSmallFile(const std::filesystem::path& file, size_t cap = kMaxSmallFileBytes);

/// `text` cut to `max` bytes (at a character boundary) with its full size
/// after it, for quoting a line of a file in a message.
std::string clippedForMessage(std::string_view text, size_t max = 160);

}  // namespace engine
