/*
 * Measures process time and turns collected frame times, kept in seconds, into a JSON object in
 * milliseconds. Add fills the buffer the constructor reserved, and Summarise sorts a copy, so the
 * samples stay in arrival order. FrameStatsJson summarises wall and CPU times separately, then
 * adds the start-up milestones and the shader program counts.
 */
#include "app/FrameStats.h"

#include "engine/render/ShaderProgram.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace app {

double MillisecondsSinceStart() {
    using Clock = std::chrono::steady_clock;
    // Set once, by the first call, which therefore returns nearly zero; later calls count from it.
    static const Clock::time_point start = Clock::now();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

FrameStats::FrameStats(size_t capacity) {
    m_seconds.reserve(capacity);
}

void FrameStats::Add(double seconds) {
    // Stopping at the capacity keeps push_back from reallocating in the middle of a run.
    if (m_seconds.size() < m_seconds.capacity()) {
        m_seconds.push_back(seconds);
    } else {
        ++m_dropped;
    }
}

FrameStats::Summary FrameStats::Summarise() const {
    Summary summary;
    summary.frames = m_seconds.size();
    // Without samples the figures stay zero; going on would index before the start and divide by
    // zero.
    if (m_seconds.empty()) {
        return summary;
    }
    std::vector<double> sorted = m_seconds;
    std::sort(sorted.begin(), sorted.end());
    const size_t n = sorted.size();
    // For 30 frames, 0.95 gives 28.5, rounded up to rank 29: sorted[28], the second longest. The
    // clamp keeps the rank within 1 to n.
    const auto rank = [&](double fraction) {
        const size_t index = static_cast<size_t>(std::ceil(fraction * static_cast<double>(n)));
        return sorted[std::clamp<size_t>(index, 1, n) - 1] * 1000.0;
    };
    summary.medianMs =
        n % 2 == 1 ? sorted[n / 2] * 1000.0 : (sorted[n / 2 - 1] + sorted[n / 2]) * 0.5 * 1000.0;
    summary.p95Ms = rank(0.95);
    summary.p99Ms = rank(0.99);
    summary.maxMs = sorted.back() * 1000.0;
    double total = 0.0;
    for (const double s : sorted) {
        total += s;
    }
    summary.meanMs = total / static_cast<double>(n) * 1000.0;
    return summary;
}

nlohmann::json FrameStatsJson(const StartupTimes& startup, const FrameStats& race,
                              const FrameStats& raceCpu) {
    const auto round = [](double ms) { return std::round(ms * 100.0) / 100.0; };
    const FrameStats::Summary s = race.Summarise();
    nlohmann::json line;
    // A milestone that was never reached is negative and becomes a JSON null.
    const auto milestone = [&](double ms) {
        return ms < 0.0 ? nlohmann::json() : nlohmann::json(round(ms));
    };
    line["first_frame_ms"] = milestone(startup.firstFrameMs);
    line["ready_ms"] = milestone(startup.readyMs);
    line["race"] = {
        {"frames", s.frames},        {"dropped", race.Dropped()}, {"median_ms", round(s.medianMs)},
        {"p95_ms", round(s.p95Ms)},  {"p99_ms", round(s.p99Ms)},  {"max_ms", round(s.maxMs)},
        {"mean_ms", round(s.meanMs)}};
    const FrameStats::Summary cpu = raceCpu.Summarise();
    // These keys must follow the assignment to "race" above, which replaces the whole object.
    line["race"]["cpu_median_ms"] = round(cpu.medianMs);
    line["race"]["cpu_mean_ms"] = round(cpu.meanMs);
    // Shader programs read back from the data folder instead of compiled (a warm start).
    const engine::ProgramBinaryCounts binaries = engine::ProgramBinaryStats();
    line["program_binaries"] = {
        {"loaded", binaries.loaded}, {"refused", binaries.refused}, {"stored", binaries.stored}};
    return line;
}

}  // namespace app
