#pragma once
#include <spdlog/fmt/fmt.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// The engine log. Every message goes to spdlog's "monoride" logger; a LogCapture sees them too.
class Log {
public:
    static void Write(LogLevel level, std::string_view message);

    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    template <class... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }

    // Messages below this level are dropped (the default shows Info and above).
    static void SetMinimumLevel(LogLevel level);
    // Keeps the console quiet (headless runs, tests); captures still see everything.
    static void SetConsoleEnabled(bool enabled);

    // A long-lived listener (the in-game console) that sees every line, whatever the minimum
    // level; unlike a LogCapture it does not have to end in reverse order of its start.
    using Listener = std::function<void(LogLevel, std::string_view)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

struct LogLine {
    LogLevel level;
    std::string message;
};

// Collects every log line written while it lives; captures nest.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return m_lines; }
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    size_t Count(std::string_view text) const;
    void Clear() { m_lines.clear(); }

private:
    friend class Log;
    std::vector<LogLine> m_lines;
    LogCapture* m_previous;
};

}  // namespace engine
