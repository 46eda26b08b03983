#pragma once
#include "engine/storage/AppendOnlyFile.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using AnalyticsValue = std::variant<bool, int, float, double, std::string>;

// The parameters of one analytics event, kept in insertion order; setting a key again replaces
// its value in place.
class AnalyticsParameters {
public:
    using Entry = std::pair<std::string, AnalyticsValue>;

    void Set(std::string_view key, bool value) { Put(key, AnalyticsValue(value)); }
    void Set(std::string_view key, int value) { Put(key, AnalyticsValue(value)); }
    void Set(std::string_view key, float value) { Put(key, AnalyticsValue(value)); }
    void Set(std::string_view key, double value) { Put(key, AnalyticsValue(value)); }
    void Set(std::string_view key, std::string_view value) {
        Put(key, AnalyticsValue(std::string(value)));
    }
    void Set(std::string_view key, const char* value) { Set(key, std::string_view(value)); }

    const AnalyticsValue* Find(std::string_view key) const;
    void Clear() { m_entries.clear(); }
    bool Empty() const { return m_entries.empty(); }
    size_t Size() const { return m_entries.size(); }
    std::vector<Entry>::const_iterator begin() const { return m_entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return m_entries.end(); }

private:
    void Put(std::string_view key, AnalyticsValue value);

    std::vector<Entry> m_entries;
};

// The analytics SDK, reached through Analytics::Instance(). Reported events wait in a buffer;
// SendEvents "sends" them by appending one JSON object per event, one line each, to
// analytics.jsonl in the data folder, the whole buffer in one atomic append:
//   {"event":"level_finish","level":3,"result":"win","time":41.2,"progress":100,"ts":...}
// "ts" is the report's wall-clock time in milliseconds since 1970. Until Open is called, and
// while a send fails, events stay buffered.
//
//   engine::Analytics::Instance().Open(dataFolder);        // at start-up
//   engine::Analytics::Instance().ReportEvent("level_start", parameters);
//   engine::Analytics::Instance().SendEvents();
//   engine::Analytics::Instance().Close();                 // at quit: sends what is left
class Analytics {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    static Analytics& Instance();

    // Sends to <dataFolder>/analytics.jsonl from now on. Returns false (logged) when the file
    // cannot be opened; events then stay buffered.
    bool Open(const std::string& dataFolder);
    // Sends what is buffered, then closes the file. Events reported afterwards stay buffered.
    void Close();
    bool IsOpen() const { return m_file.IsOpen(); }
    const std::string& FilePath() const { return m_file.Path(); }

    void ReportEvent(std::string_view name, const AnalyticsParameters& parameters);
    // Buffers an event already encoded (EncodeEvent), one line without its newline: an event
    // kept from an earlier run goes out as it was.
    void ReportEncodedEvent(std::string_view line);
    // True when the sent file already holds this line (looked for among its last 256 KiB).
    bool WasSent(std::string_view line) const;
    // Appends every buffered event to the file. Returns true when the buffer is empty
    // afterwards; on failure the events stay buffered for the next send.
    bool SendEvents();

    size_t PendingEventCount() const { return m_pendingCount; }
    // Forgets buffered events without sending them (tests start from a clean buffer).
    void DiscardPendingEvents();

    // The wall clock for "ts"; tests replace it to get repeatable lines. Null restores it.
    void SetClock(std::function<int64_t()> millisecondsSinceEpoch);

    // One event as the line it is sent as, without the final newline.
    static std::string EncodeEvent(std::string_view name, const AnalyticsParameters& parameters,
                                   int64_t timestampMs);

    // The clock's time in milliseconds since 1970, as "ts" gets it.
    int64_t Now() const;

private:
    Analytics() = default;

    AppendOnlyFile m_file;
    std::string m_pending;  // whole lines, each ending with '\n'
    size_t m_pendingCount = 0;
    std::function<int64_t()> m_clock;
};

// Opens the analytics sink for a data folder and sends what is left when it goes out of scope,
// also when the game loop leaves by an exception.
class AnalyticsSession {
public:
    explicit AnalyticsSession(const std::string& dataFolder) {
        Analytics::Instance().Open(dataFolder);
    }
    ~AnalyticsSession() { Analytics::Instance().Close(); }
    AnalyticsSession(const AnalyticsSession&) = delete;
    AnalyticsSession& operator=(const AnalyticsSession&) = delete;
};

}  // namespace engine
