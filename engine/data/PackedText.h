#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Large data files may ship deflated (a zlib stream) under their own name: such a file can never
// be mistaken for JSON, whose text never starts with the stream's first byte. The readers
// unpack it before they parse it, so it is checked and reported like the readable text.

// True when `bytes` start like a zlib stream with a 32 KiB window (the only kind PackText makes).
bool IsPackedText(std::string_view bytes);

// The text a zlib stream holds, or an error when it is damaged or unpacks to more than
// `largest` bytes.
bool UnpackText(std::string_view bytes, size_t largest, std::string& text, std::string& error);

// `text` as a zlib stream.
std::string PackText(std::string_view text);

}  // namespace engine
