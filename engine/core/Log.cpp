/*
 * Sends each log message to three kinds of receiver in turn: the open captures, the console
 * through spdlog, and the registered listeners. Captures and listeners get messages of every
 * level; the minimum level and the console switch filter only the spdlog output. The state is
 * process-wide and changed without locking, so calls belong on one thread.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <vector>

namespace engine {

namespace {

// The innermost open capture; each one links to the capture that was open before it.
LogCapture* g_capture = nullptr;
LogLevel g_minimum = LogLevel::Info;
bool g_console = true;

struct ListenerEntry {
    int id;
    Log::Listener listener;
};
std::vector<ListenerEntry>& Listeners() {
    // Built on first use, so listeners can be added during the static initialisation of other
    // files.
    static std::vector<ListenerEntry> listeners;
    return listeners;
}
int g_nextListenerId = 0;

spdlog::logger& Logger() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_st>();
        auto created = std::make_shared<spdlog::logger>("monoride", sink);
        created->set_pattern("[%l] %v");
        // The lowest level, so that spdlog drops nothing itself and g_minimum decides alone.
        created->set_level(spdlog::level::trace);
        return created;
    }();
    return *logger;
}

spdlog::level::level_enum ToSpdlog(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return spdlog::level::debug;
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    for (LogCapture* capture = g_capture; capture; capture = capture->m_previous) {
        capture->m_lines.push_back(LogLine{level, std::string(message)});
    }
    if (g_console && level >= g_minimum) {
        // The message is passed as an argument, so braces in it are not read as format fields.
        Logger().log(ToSpdlog(level), "{}", message);
    }
    // By index: a listener may log or remove itself while it runs.
    std::vector<ListenerEntry>& listeners = Listeners();
    for (size_t i = 0; i < listeners.size(); ++i) {
        // Copied because the call may erase its own entry or make the vector reallocate.
        Log::Listener listener = listeners[i].listener;
        listener(level, message);
    }
}

int Log::AddListener(Listener listener) {
    // Ids start at 1 and go up, so a removed listener's id is not handed out again.
    const int id = ++g_nextListenerId;
    Listeners().push_back(ListenerEntry{id, std::move(listener)});
    return id;
}

void Log::RemoveListener(int id) {
    std::vector<ListenerEntry>& listeners = Listeners();
    for (size_t i = 0; i < listeners.size(); ++i) {
        if (listeners[i].id == id) {
            listeners.erase(listeners.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

void Log::SetMinimumLevel(LogLevel level) {
    g_minimum = level;
}

void Log::SetConsoleEnabled(bool enabled) {
    g_console = enabled;
}

LogCapture::LogCapture() : m_previous(g_capture) {
    g_capture = this;
}

LogCapture::~LogCapture() {
    // Captures end in reverse order of their start.
    g_capture = m_previous;
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (const LogLine& line : m_lines) {
        if (line.level == level && line.message.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Counts lines, not occurrences: a line holding the text twice adds 1.
size_t LogCapture::Count(std::string_view text) const {
    size_t count = 0;
    for (const LogLine& line : m_lines) {
        count += line.message.find(text) != std::string::npos ? 1 : 0;
    }
    return count;
}

}  // namespace engine
