/*
 * Turns named events with typed parameters into single lines of JSON and appends them in batches
 * to a file in the data folder. Reported events gather in a text buffer with a count beside it,
 * whether or not a file is open. Opening the file, closing it and SendEvents all try to write that
 * buffer out, and it is emptied only once the append succeeds. Events reported before Open are
 * therefore kept and written when it succeeds.
 */
#include "engine/platform/Analytics.h"

#include "engine/core/Log.h"

#include <spdlog/fmt/fmt.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <type_traits>

namespace engine {

namespace {

void AppendJsonString(std::string& out, std::string_view text) {
    // Invalid UTF-8 is replaced rather than thrown on: one odd name must not lose the batch.
    out += nlohmann::json(std::string(text))
               .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

template <class Real>
void AppendJsonReal(std::string& out, Real value) {
    if (!std::isfinite(value)) {
        out += "null";  // JSON has no NaN or infinity
        return;
    }
    // Shortest text that reads back as the same value, so 8.6f is written as 8.6.
    const size_t start = out.size();
    fmt::format_to(std::back_inserter(out), "{}", value);
    // The search begins at start because out already holds earlier text, such as the "e" in
    // "event". A value written as "3" becomes "3.0", while "1e+20" is left alone.
    if (out.find_first_of(".eE", start) == std::string::npos) {
        out += ".0";  // still reads as a real number
    }
}

void AppendJsonValue(std::string& out, const AnalyticsValue& value) {
    std::visit(
        [&out](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, bool>) {
                out += v ? "true" : "false";
            } else if constexpr (std::is_same_v<V, int>) {
                fmt::format_to(std::back_inserter(out), "{}", v);
            } else if constexpr (std::is_same_v<V, std::string>) {
                AppendJsonString(out, v);
            } else {
                // Whatever the branches above don't name is treated as a floating-point number, so
                // a new non-real alternative needs its own branch.
                AppendJsonReal(out, v);
            }
        },
        value);
}

}  // namespace

const AnalyticsValue* AnalyticsParameters::Find(std::string_view key) const {
    for (const Entry& entry : m_entries) {
        if (entry.first == key) {
            return &entry.second;
        }
    }
    return nullptr;
}

// An existing key keeps its place and only its value changes, so a key appears once among the
// parameters, in the order first put.
void AnalyticsParameters::Put(std::string_view key, AnalyticsValue value) {
    for (Entry& entry : m_entries) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    }
    m_entries.emplace_back(std::string(key), std::move(value));
}

Analytics& Analytics::Instance() {
    static Analytics instance;
    return instance;
}

bool Analytics::Open(const std::string& dataFolder) {
    // Runs before the folder is checked, so a failed Open also leaves the former file closed.
    Close();
    if (dataFolder.empty()) {
        // Without a data folder the file would land wherever the game was started from.
        Log::Warning("Analytics events stay buffered: no data folder");
        return false;
    }
    const std::string path = (std::filesystem::path(dataFolder) / kFileName).string();
    if (!m_file.Open(path)) {
        Log::Warning("Analytics events stay buffered: {} cannot be opened", path);
        return false;
    }
    // The result is not passed on: true means the file is open, and events that failed to go out
    // stay buffered for the next send.
    SendEvents();
    return true;
}

void Analytics::Close() {
    if (m_file.IsOpen()) {
        // Has to precede m_file.Close(), since SendEvents refuses without an open file. On failure
        // the count is untouched, so the warning gives the right number.
        if (!SendEvents()) {
            Log::Warning("{} analytics events were not sent", m_pendingCount);
        }
        m_file.Close();
    }
}

void Analytics::ReportEvent(std::string_view name, const AnalyticsParameters& parameters) {
    // The time is taken when the event is reported, not when the batch is written.
    m_pending += EncodeEvent(name, parameters, Now());
    m_pending += '\n';
    ++m_pendingCount;
}

void Analytics::ReportEncodedEvent(std::string_view line) {
    // One event is one line; an inner newline would split it in two and put m_pendingCount out of
    // step.
    if (line.empty() || line.find('\n') != std::string_view::npos) {
        return;
    }
    m_pending += line;
    m_pending += '\n';
    ++m_pendingCount;
}

// Searches only the last 256 KiB of the file, so an older line counts as not sent, as does one
// still in the buffer.
bool Analytics::WasSent(std::string_view line) const {
    constexpr std::streamoff kLookedAt = 256 * 1024;
    if (!m_file.IsOpen() || line.empty()) {
        return false;
    }
    std::ifstream in(m_file.Path(), std::ios::binary);
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // Also covers a file that could not be read, for which tellg gives -1.
    if (size <= 0) {
        return false;
    }
    const std::streamoff from = size > kLookedAt ? size - kLookedAt : 0;
    in.seekg(from);
    std::string tail(static_cast<size_t>(size - from), '\0');
    in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
    tail.resize(static_cast<size_t>(in.gcount()));
    // A file read from its start has no newline before its first line.
    if (from == 0) {
        tail.insert(tail.begin(), '\n');
    }
    // Newlines on both sides make only a complete line match, never part of a longer one or the
    // cut-off line where the tail begins.
    std::string whole(1, '\n');
    whole.append(line);
    whole.push_back('\n');
    return tail.find(whole) != std::string::npos;
}

bool Analytics::SendEvents() {
    if (m_pendingCount == 0) {
        return true;
    }
    if (!m_file.IsOpen() || !m_file.Append(m_pending)) {
        return false;
    }
    m_pending.clear();
    m_pendingCount = 0;
    return true;
}

void Analytics::DiscardPendingEvents() {
    m_pending.clear();
    m_pendingCount = 0;
}

// An empty function brings back the system clock.
void Analytics::SetClock(std::function<int64_t()> millisecondsSinceEpoch) {
    m_clock = std::move(millisecondsSinceEpoch);
}

int64_t Analytics::Now() const {
    if (m_clock) {
        return m_clock();
    }
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// An event "jump" with height 2.0f at time 5 gives {"event":"jump","height":2.0,"ts":5}, without a
// newline; ReportEvent adds that.
std::string Analytics::EncodeEvent(std::string_view name, const AnalyticsParameters& parameters,
                                   int64_t timestampMs) {
    std::string line = "{\"event\":";
    AppendJsonString(line, name);
    for (const AnalyticsParameters::Entry& entry : parameters) {
        line += ',';
        AppendJsonString(line, entry.first);
        line += ':';
        AppendJsonValue(line, entry.second);
    }
    fmt::format_to(std::back_inserter(line), ",\"ts\":{}}}", timestampMs);
    return line;
}

}  // namespace engine
