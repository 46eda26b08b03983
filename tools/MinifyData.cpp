// Copies the game's data folder for shipping: every JSON file without the spaces and line
// breaks between its tokens (the text inside strings stays byte for byte), and those still
// larger than kPackFrom deflated under their own name (the game's readers unpack them, see
// engine/data/PackedText.h); every other file as it is, and the folder's notes for people
// (*.md) left out. The repository keeps the readable files; the installed game and the web
// build read these.
//
//     monoride_minify SOURCE_DIR OUT_DIR [--no-pack]
//
// A file that is not valid JSON stops the copy with its name and the reason, so that a broken
// level never ships; OUT_DIR is emptied first, so files removed from SOURCE_DIR leave it too.
#include "engine/data/Json.h"
#include "engine/data/PackedText.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The levels are hundreds of kilobytes of numbers; settings and templates stay readable.
constexpr size_t kPackFrom = 32 * 1024;

bool ReadFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    out = std::move(buffer).str();
    return !in.bad();
}

bool WriteFile(const fs::path& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    return static_cast<bool>(out);
}

int Fail(const std::string& message) {
    std::cerr << "monoride_minify: " << message << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // --no-pack: the web build's copy, which its server compresses whole (Brotli reads plain
    // JSON much better than text deflated already).
    const bool pack = !(argc == 4 && std::string(argv[3]) == "--no-pack");
    if (argc != 3 && pack) {
        std::cerr << "usage: monoride_minify SOURCE_DIR OUT_DIR [--no-pack]\n";
        return 2;
    }
    const fs::path source = argv[1];
    const fs::path target = argv[2];
    std::error_code error;
    if (!fs::is_directory(source, error)) {
        return Fail(source.string() + ": not a folder");
    }
    fs::remove_all(target, error);
    if (error || !fs::create_directories(target, error)) {
        return Fail(target.string() + ": cannot make the folder: " + error.message());
    }
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(source, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file(error) && it->path().extension() != ".md") {
            files.push_back(it->path());
        }
    }
    if (error) {
        return Fail(source.string() + ": cannot list the folder: " + error.message());
    }
    uintmax_t before = 0;
    uintmax_t after = 0;
    int packed = 0;
    for (const fs::path& file : files) {
        const fs::path out = target / fs::relative(file, source);
        fs::create_directories(out.parent_path(), error);
        std::string text;
        if (!ReadFile(file, text)) {
            return Fail(file.string() + ": cannot read it");
        }
        before += text.size();
        if (file.extension() == ".json") {
            engine::Json document;
            std::string reason;
            if (!engine::ParseJson(text, document, reason)) {
                return Fail(file.string() + ": " + reason);
            }
            text = engine::MinifyJson(text);
            if (pack && text.size() > kPackFrom) {
                text = engine::PackText(text);
                ++packed;
            }
        }
        after += text.size();
        if (!WriteFile(out, text)) {
            return Fail(out.string() + ": cannot write it");
        }
    }
    // Quiet on success, like the rest of the build; MONORIDE_MINIFY_VERBOSE tells the sizes.
    if (std::getenv("MONORIDE_MINIFY_VERBOSE")) {
        std::printf("monoride_minify: %zu files (%d packed), %ju bytes -> %ju bytes\n",
                    files.size(), packed, before, after);
    }
    return 0;
}
