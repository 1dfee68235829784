/*
 * Reads a small file whole or not at all, and shortens text for messages. The path is opened once,
 * and the kind and size checks and the reading all use that descriptor, so a file swapped in under
 * the same name midway changes nothing.
 */
#include "engine/core/bounded_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {

namespace {
// Rounds down to whole units: 1536 bytes reads as "1 KiB".
std::string sizeText(size_t bytes) {
    if (bytes >= (1u << 20)) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= (1u << 10)) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}
}  // namespace

SmallFile readSmallFile(const std::filesystem::path& file, size_t cap) {
    SmallFile out;
    // Non-blocking, so that opening a FIFO with no writer returns at once.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) {
            out.missing = true;
        } else {
            out.error = std::strerror(errno);
        }
        return out;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        out.error = std::strerror(errno);
    } else if (S_ISDIR(st.st_mode)) {
        out.error = "it is a folder";
    } else if (!S_ISREG(st.st_mode)) {
        out.error = "it is not a regular file";
    } else if (static_cast<unsigned long long>(st.st_size) > cap) {
        out.error = "it is " + sizeText(static_cast<size_t>(st.st_size)) + ", over the limit of " + sizeText(cap);
    } else {
        // Room for what the file says it holds and one byte more, which tells
        // a file that grew since; never more than one byte past the cap.
        out.text.resize(static_cast<size_t>(st.st_size) + 1);
        size_t got = 0;
        while (true) {
            // A full buffer means the file holds more than it said. It doubles up to cap + 1: with
            // a cap of 100 and a stated size of 10 it goes 11, 22, 44, 88, 101. Filling that last
            // byte proves the file too long and ends the loop.
            if (got == out.text.size()) {
                if (out.text.size() > cap) break;
                out.text.resize(std::min(cap + 1, out.text.size() * 2));
            }
            const ssize_t n = ::read(fd, out.text.data() + got, out.text.size() - got);
            // A signal cut the call short before any data came, so it is tried again.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                out.error = std::strerror(errno);
                break;
            }
            if (n == 0) break;
            got += static_cast<size_t>(n);
        }
        if (out.error.empty() && got > cap) out.error = "it is over the limit of " + sizeText(cap);
        // After an error the text is emptied, so no caller sees part of a file.
        out.text.resize(out.error.empty() ? got : 0);
    }
    ::close(fd);
    return out;
}

std::string clippedForMessage(std::string_view text, size_t max) {
    if (text.size() <= max) return std::string(text);
    // Bytes of the form 10xxxxxx continue a UTF-8 character. If byte 160 is the second byte of a
    // two-byte character, the cut moves to 159 and leaves that character out whole.
    size_t cut = max;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole characters
    return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace engine
