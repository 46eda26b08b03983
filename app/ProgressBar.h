#pragma once
#include <cstdio>
#include <string>

namespace app {

// One line of progress over a run of autoplayed levels, redrawn in place on a terminal:
//   "monoride: [##########----------] 10/20 levels, 9 won"
// Only drawn when the stream is a terminal, so reports piped into files stay clean.
class ProgressBar {
public:
    ProgressBar(std::FILE* stream, int total, bool enabled);
    ~ProgressBar();
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    // Whether a stream is an interactive terminal.
    static bool IsTerminal(std::FILE* stream);
    // The text of the bar for `done` of `total` levels with `won` of them won.
    static std::string Format(int done, int total, int won, int width = 20);

    void LevelFinished(bool won);
    bool Enabled() const { return m_enabled; }

private:
    void Draw();

    std::FILE* m_stream;
    int m_total;
    int m_done = 0;
    int m_won = 0;
    bool m_enabled;
    bool m_drawn = false;
};

}  // namespace app
