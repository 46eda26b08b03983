/*
 * Keeps faults in the order they were added and renders each as one line of file, place and
 * message for text, searches and the log.
 */
#include "engine/data/DataError.h"

#include "engine/core/Log.h"

namespace engine {

std::string DataError::ToString() const {
    return file + ": " + (path.empty() ? "/" : path) + ": " + message;
}

void DataReport::Add(std::string file, std::string path, std::string message) {
    m_errors.push_back(DataError{std::move(file), std::move(path), std::move(message)});
}

void DataReport::Append(const DataReport& other) {
    // Inserting a vector's own range into itself is undefined, since growth may invalidate the
    // source iterators; a report appended to itself stays as it was.
    if (&other == this) {
        return;
    }
    m_errors.insert(m_errors.end(), other.m_errors.begin(), other.m_errors.end());
}

bool DataReport::Contains(std::string_view text) const {
    for (const DataError& error : m_errors) {
        if (error.ToString().find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::string DataReport::ToString() const {
    std::string text;
    for (const DataError& error : m_errors) {
        text += error.ToString();
        text += '\n';
    }
    return text;
}

void DataReport::LogErrors() const {
    for (const DataError& error : m_errors) {
        Log::Error(error.ToString());
    }
}

}  // namespace engine
