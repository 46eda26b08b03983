#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One fault in a data file: which file, where in it (a JSON pointer such as
// "/fields/topSpeed") and what is wrong.
struct DataError {
    std::string file;
    std::string path;
    std::string message;

    // "assets/settings/race.json: /fields/topSpeed: expected a number"
    std::string ToString() const;
};

// The faults found while loading, saving or checking data. Loaders keep going after a fault
// so that one pass reports as much as it can.
class DataReport {
public:
    void Add(DataError error) { m_errors.push_back(std::move(error)); }
    void Add(std::string file, std::string path, std::string message);
    void Append(const DataReport& other);
    void Clear() { m_errors.clear(); }

    bool Ok() const { return m_errors.empty(); }
    const std::vector<DataError>& Errors() const { return m_errors; }
    size_t Count() const { return m_errors.size(); }
    // Whether any fault's full line contains the text (tests).
    bool Contains(std::string_view text) const;
    // One fault per line.
    std::string ToString() const;
    // Writes every fault to the engine log as an error.
    void LogErrors() const;

private:
    std::vector<DataError> m_errors;
};

}  // namespace engine
