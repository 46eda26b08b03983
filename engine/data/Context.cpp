/*
 * Turns the current place in a document into a JSON pointer and files each fault under it, so a
 * message names where the loader or saver stood when Error was called.
 */
#include "engine/data/Context.h"

namespace engine {

namespace {

// JSON pointer escaping: "~" becomes "~0" and "/" becomes "~1".
void AppendEscaped(std::string& out, std::string_view key) {
    for (char c : key) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
}

}  // namespace

std::string JsonPath::ToString() const {
    std::string text;
    for (const Segment& segment : m_segments) {
        text += '/';
        if (segment.isIndex) {
            text += std::to_string(segment.index);
        } else {
            AppendEscaped(text, segment.key);
        }
    }
    return text;
}

void DataContext::Error(std::string message) {
    ++m_errors;
    m_report->Add(m_file, m_path.ToString(), std::move(message));
}

// A refused call leaves the depth as it was, so Leave belongs only after a true result.
bool LoadContext::Enter() {
    if (m_depth >= kMaxDepth) {
        Error("nested too deeply");
        return false;
    }
    ++m_depth;
    return true;
}

}  // namespace engine
