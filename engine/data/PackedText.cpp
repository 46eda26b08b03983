#include "engine/data/PackedText.h"

#include <stb_image.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

// stb's deflate, built into its image writer; its header declares it only with the writer's
// implementation.
extern "C" unsigned char* stbi_zlib_compress(unsigned char* data, int length, int* outLength,
                                             int quality);

namespace engine {

bool IsPackedText(std::string_view bytes) {
    if (bytes.size() < 2) {
        return false;
    }
    // Deflate with a 32 KiB window ('x', which no JSON text starts with), and the header's own
    // check.
    const auto method = static_cast<unsigned char>(bytes[0]);
    const auto flags = static_cast<unsigned char>(bytes[1]);
    return method == 0x78 && (method * 256 + flags) % 31 == 0;
}

bool UnpackText(std::string_view bytes, size_t largest, std::string& text, std::string& error) {
    if (bytes.size() > static_cast<size_t>(INT_MAX) || largest > static_cast<size_t>(INT_MAX)) {
        error = "packed file is too large";
        return false;
    }
    // The stream does not say how long its text is: the buffer grows until it fits, up to the
    // largest file the readers take.
    size_t capacity = std::min(largest, std::max<size_t>(bytes.size() * 16, 4096));
    for (;;) {
        text.resize(capacity);
        const int written = stbi_zlib_decode_buffer(text.data(), static_cast<int>(capacity),
                                                    bytes.data(), static_cast<int>(bytes.size()));
        if (written >= 0) {
            text.resize(static_cast<size_t>(written));
            return true;
        }
        if (capacity >= largest) {
            text.clear();
            error = "packed file is damaged or unpacks to more than the largest file";
            return false;
        }
        capacity = std::min(largest, capacity * 2);
    }
}

std::string PackText(std::string_view text) {
    int length = 0;
    unsigned char* packed =
        stbi_zlib_compress(reinterpret_cast<unsigned char*>(const_cast<char*>(text.data())),
                           static_cast<int>(text.size()), &length, 9);
    std::string out;
    if (packed) {
        out.assign(reinterpret_cast<const char*>(packed), static_cast<size_t>(length));
        std::free(packed);
    }
    return out;
}

}  // namespace engine
