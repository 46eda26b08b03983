/*
 * Counts finished and won levels and rewrites one terminal line after each. Whether it draws is
 * settled once, in the constructor; a disabled bar goes on counting but writes nothing. An enabled
 * one appears at once with zero levels done, and the destructor ends its line so that later output
 * starts on a fresh one.
 */
#include "app/ProgressBar.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include <spdlog/fmt/fmt.h>

#include <algorithm>

#include <unistd.h>

namespace app {

ProgressBar::ProgressBar(std::FILE* stream, int total, bool enabled)
    : m_stream(stream), m_total(total), m_enabled(enabled && stream && total > 0) {
    if (m_enabled) {
        Draw();
    }
}

ProgressBar::~ProgressBar() {
    if (m_enabled && m_drawn) {
        std::fputc('\n', m_stream);
        std::fflush(m_stream);
    }
}

bool ProgressBar::IsTerminal(std::FILE* stream) {
#if defined(__EMSCRIPTEN__)
    // Emscripten's standard streams always read as terminals; node knows what they really are.
    if (!stream) {
        return false;
    }
    // `$0` is the file descriptor: 1 and 2 map to node's own streams, and other descriptors count
    // as no terminal. A page has no `process`, so the answer there is 0.
    return EM_ASM_INT(
               {
                   if (typeof process == 'undefined') {
                       return 0;
                   }
                   const s = $0 == 1 ? process.stdout : $0 == 2 ? process.stderr : null;
                   return s && s.isTTY ? 1 : 0;
               },
               fileno(stream)) != 0;
#else
    return stream && isatty(fileno(stream)) == 1;
#endif
}

std::string ProgressBar::Format(int done, int total, int won, int width) {
    // At least 1, to avoid dividing by zero; the clamp below keeps both string lengths from going
    // negative when more levels finish than were announced.
    total = std::max(total, 1);
    done = std::clamp(done, 0, total);
    // Rounds down, so the bar is full only when all levels are done: 7 of 15 at width 20 gives 140
    // / 15 = 9 marks and 11 dashes.
    const int filled = done * width / total;
    return fmt::format("monoride: [{}{}] {}/{} levels, {} won", std::string(filled, '#'),
                       std::string(width - filled, '-'), done, total, won);
}

void ProgressBar::LevelFinished(bool won) {
    ++m_done;
    m_won += won ? 1 : 0;
    if (m_enabled) {
        Draw();
    }
}

void ProgressBar::Draw() {
    // Carriage return and clear to the end of the line: the bar is redrawn in place.
    std::string text = "\r";
    text += Format(m_done, m_total, m_won);
    text += "\x1b[K";
    std::fputs(text.c_str(), m_stream);
    std::fflush(m_stream);
    m_drawn = true;
}

}  // namespace app
