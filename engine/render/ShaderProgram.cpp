/*
 * Compiles and links GLSL into GL programs and keeps the linked binaries on disk, so that a later
 * launch can skip compiling. BuildProgram assembles the full sources, hashes them with the
 * driver's identity strings into a key and tries LoadBinary; failing that, it compiles, links and
 * hands the result to StoreBinary. Keeping needs a folder set before the build and a driver that
 * offers binary formats. A binary that cannot be loaded or stored does not fail the build. The GL
 * context must be current, and the folder and counters are shared by the whole process.
 */
#include "engine/render/ShaderProgram.h"

#include "engine/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace engine {

namespace {

std::filesystem::path g_binaryFolder;
ProgramBinaryCounts g_counts;

constexpr char kMagic[4] = {'M', 'R', 'P', 'B'};

// Written to disk as raw memory ahead of the binary, in the machine's own byte order. Changing the
// fields changes the file layout, so kMagic has to change with them or old files would be misread.
struct BinaryHeader {
    char magic[4];
    uint32_t format;
    uint64_t key;
    uint64_t length;
};

GLuint CompileStage(GLenum type, const std::string& source, std::string_view name) {
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof(log) - 1, nullptr, log);
        Log::Error("Shader {} ({}) does not compile: {}", name,
                   type == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// FNV-1a: xor in a byte, then multiply. The cast matters because a plain char may be signed and
// would otherwise spill into the upper bits of the hash.
uint64_t Fnv(uint64_t hash, std::string_view text) {
    for (const char c : text) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return (hash ^ 0xffu) * 1099511628211ull;  // keeps "ab"+"c" apart from "a"+"bc"
}

std::string_view GlString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? std::string_view(text) : std::string_view();
}

// Binaries are offered by desktop GL 4.1 (or its extension) and GL ES 3.0; WebGL has none
// (the browser keeps its own cache).
bool BinariesOffered() {
#if defined(__EMSCRIPTEN__)
    return false;
#else
    static GLint formats = -1;
    static const void* context = nullptr;
    // The address of the renderer string stands in for the context: when it differs from the last
    // call, the format count is asked for again.
    const void* current = reinterpret_cast<const void*>(glGetString(GL_RENDERER));
    if (formats < 0 || current != context) {
        context = current;
        formats = 0;
        // A desktop context below 4.1 without the extension does not know this query, so the count
        // stays 0 there.
        if (!epoxy_is_desktop_gl() || epoxy_gl_version() >= 41 ||
            epoxy_has_gl_extension("GL_ARB_get_program_binary")) {
            glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
        }
    }
    return formats > 0;
#endif
}

std::filesystem::path BinaryPath(uint64_t key) {
    char name[32];
    // Padded to 16 hex digits: key 0x1f gives 000000000000001f.bin, 20 characters, which fits the
    // buffer.
    std::snprintf(name, sizeof(name), "%016llx.bin", static_cast<unsigned long long>(key));
    return g_binaryFolder / name;
}

// Links `program` from the binary kept under `key`; false when there is none or it is refused.
bool LoadBinary(GLuint program, uint64_t key) {
    std::ifstream in(BinaryPath(key), std::ios::binary);
    if (!in) {
        return false;
    }
    BinaryHeader header{};
    in.read(reinterpret_cast<char*>(&header), sizeof(header));
    std::vector<char> bytes;
    // The length is checked before the resize, so a damaged header cannot ask for 64 MiB or more.
    // If a check fails, bytes stays empty and the next test counts the file as refused, as it does
    // for a short file or one with bytes left over. A file that does not open has already returned
    // and is not counted.
    if (in && std::memcmp(header.magic, kMagic, sizeof(kMagic)) == 0 && header.key == key &&
        header.length > 0 && header.length < (64u << 20)) {
        bytes.resize(header.length);
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    if (bytes.empty() || !in || in.peek() != std::char_traits<char>::eof()) {
        ++g_counts.refused;
        return false;
    }
    glProgramBinary(program, header.format, bytes.data(), static_cast<GLsizei>(bytes.size()));
    GLint ok = GL_FALSE;
    // The driver can still reject a well-formed file, and it reports that through the link status.
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        ++g_counts.refused;
        return false;
    }
    ++g_counts.loaded;
    return true;
}

// Writes the linked program's binary under `key`, whole or not at all: a new file takes the
// old one's place only once it is complete.
void StoreBinary(GLuint program, uint64_t key) {
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) {
        return;
    }
    std::vector<char> bytes(static_cast<size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &format, bytes.data());
    if (written <= 0) {
        return;
    }
    std::error_code error;
    // The folder lies in the player's data folder: theirs only, like the rest of it.
    if (::mkdir(g_binaryFolder.c_str(), 0700) != 0 && errno != EEXIST) {
        return;
    }
    const std::filesystem::path path = BinaryPath(key);
    // Kept in the same folder as the final file, because a rename can replace a file in one step
    // only within one file system.
    std::filesystem::path partial = path;
    partial += ".part";
    BinaryHeader header{};
    std::memcpy(header.magic, kMagic, sizeof(kMagic));
    header.format = format;
    header.key = key;
    header.length = static_cast<uint64_t>(written);
    {
        // Owner-only, and never through a link left in its place.
        const int fd =
            ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
        bool ok = fd >= 0;
        // A write may take fewer bytes than asked: if 600 of 1000 go out, the loop continues with
        // the other 400. An interrupted call is retried. Any other error, or a count of zero,
        // clears ok, which also turns later calls into no-ops.
        const auto put = [&](const char* data, size_t size) {
            while (ok && size > 0) {
                const ssize_t n = ::write(fd, data, size);
                if (n < 0 && errno == EINTR) {
                    continue;
                }
                ok = n > 0;
                data += n > 0 ? n : 0;
                size -= n > 0 ? static_cast<size_t>(n) : 0;
            }
        };
        put(reinterpret_cast<const char*>(&header), sizeof(header));
        put(bytes.data(), static_cast<size_t>(written));
        // Closing can report a write error that was held back until then, so its failure counts
        // too.
        if (fd >= 0 && ::close(fd) != 0) {
            ok = false;
        }
        if (!ok) {
            std::filesystem::remove(partial, error);
            Log::Debug("Cannot keep the program binary " + path.string());
            return;
        }
    }
    // The mode passed to open applies only to a file it creates; this also resets a .part file
    // left from an earlier run.
    std::filesystem::permissions(
        partial, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
        std::filesystem::perm_options::replace, error);
    std::filesystem::rename(partial, path, error);
    if (error) {
        std::filesystem::remove(partial, error);
        return;
    }
    ++g_counts.stored;
}

}  // namespace

const char* ShaderVersionLine(bool desktop) {
    return desktop ? "#version 330 core\n" : "#version 300 es\n";
}

// The caller owns the returned program and deletes it. A kept binary skips both compile stages;
// otherwise the program is built from source and then stored under the same key.
GLuint BuildProgram(const ProgramSource& source) {
    const std::string prefix =
        std::string(ShaderVersionLine(epoxy_is_desktop_gl())) + std::string(source.defines);
    const std::string vertex = prefix + std::string(source.vertex);
    const std::string fragment = prefix + std::string(source.fragment);
    const bool keep = !g_binaryFolder.empty() && BinariesOffered();
    uint64_t key = 0;
    GLuint program = glCreateProgram();
    if (keep) {
        key = 14695981039346656037ull;
        // A binary suits the driver that made it, so the driver's strings go into the key: when
        // one changes, the file name changes and the old file is not looked up.
        for (const GLenum name : {GL_VENDOR, GL_RENDERER, GL_VERSION}) {
            key = Fnv(key, GlString(name));
        }
        key = Fnv(Fnv(key, vertex), fragment);
        if (LoadBinary(program, key)) {
            return program;
        }
        // A refused binary may leave the program in any state: start from a fresh one.
        glDeleteProgram(program);
        program = glCreateProgram();
    }
    // Both stages are compiled even if the first fails, so one run logs the errors of both.
    const GLuint vs = CompileStage(GL_VERTEX_SHADER, vertex, source.name);
    const GLuint fs = CompileStage(GL_FRAGMENT_SHADER, fragment, source.name);
    bool linked = false;
    if (vs != 0 && fs != 0) {
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        if (keep) {
            // Has to come before glLinkProgram, because the hint takes effect at the next link.
            glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
        }
        glLinkProgram(program);
        GLint ok = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        linked = ok == GL_TRUE;
        if (!linked) {
            char log[2048] = {};
            glGetProgramInfoLog(program, sizeof(log) - 1, nullptr, log);
            Log::Error("Shader {} does not link: {}", source.name, log);
        }
        // glDeleteShader only marks a shader that is still attached; detaching first lets it be
        // freed at once.
        glDetachShader(program, vs);
        glDetachShader(program, fs);
    }
    if (vs != 0) {
        glDeleteShader(vs);
    }
    if (fs != 0) {
        glDeleteShader(fs);
    }
    if (!linked) {
        glDeleteProgram(program);
        return 0;
    }
    if (keep) {
        StoreBinary(program, key);
    }
    return program;
}

void SetProgramBinaryFolder(std::filesystem::path folder) {
    g_binaryFolder = std::move(folder);
}

const std::filesystem::path& ProgramBinaryFolder() {
    return g_binaryFolder;
}

ProgramBinaryCounts ProgramBinaryStats() {
    return g_counts;
}

}  // namespace engine
