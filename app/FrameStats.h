#pragma once
#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <vector>

namespace app {

// Milliseconds since the program started (the first call, made at the top of main).
double MillisecondsSinceStart();

// CPU seconds used so far by the whole process, every thread included.
double ProcessCpuSeconds();

// Frame times of a run, kept without allocating once it runs: frames past the capacity are
// counted but not kept.
class FrameStats {
public:
    struct Summary {
        size_t frames = 0;  // kept frames
        double medianMs = 0.0;
        double p95Ms = 0.0;
        double p99Ms = 0.0;
        double maxMs = 0.0;
        double meanMs = 0.0;
    };

    explicit FrameStats(size_t capacity = 1 << 16);

    void Add(double seconds);
    size_t Kept() const { return m_seconds.size(); }
    size_t Dropped() const { return m_dropped; }
    // Median of the middle two for an even count; percentiles by nearest rank.
    Summary Summarise() const;

private:
    std::vector<double> m_seconds;
    size_t m_dropped = 0;
};

// When the start-up milestones were reached, in milliseconds since the start; negative when
// the run ended before.
struct StartupTimes {
    double firstFrameMs = -1.0;
    double readyMs = -1.0;
};

// One JSON object: {"first_frame_ms":..,"ready_ms":..,"race":{"frames":..,"median_ms":..,
// "p95_ms":..,"p99_ms":..,"max_ms":..,"mean_ms":..,"cpu_median_ms":..,"cpu_mean_ms":..}}, where
// raceCpu holds the CPU time of each race frame.
nlohmann::json FrameStatsJson(const StartupTimes& startup, const FrameStats& race,
                              const FrameStats& raceCpu);

}  // namespace app
