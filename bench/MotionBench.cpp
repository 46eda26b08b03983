/*
 * Times the calls that produce motion: the tween update, a position lookup on a spline and a curve
 * evaluation. The tween benchmark drives a fixed set of running tweens, while the other two move
 * their input on at each pass and wrap it at the end, so successive calls land on different parts
 * of the path or curve.
 */
#include "engine/core/Core.h"
#include "engine/math/FloatCurve.h"
#include "engine/spline/SplinePath.h"
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

// One frame's tween phase with this many float tweens running.
void BM_TweenUpdate(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::World world;
    auto& tweens = world.GetSystem<engine::TweenSystem>();
    const auto count = static_cast<size_t>(state.range(0));
    std::vector<float> values(count, 0.0f);
    for (size_t i = 0; i < count; ++i) {
        // The tween's getter and setter keep this pointer, so the vector has its full size from
        // the start and must not be resized.
        float* v = &values[i];
        // Long enough that none finishes while the benchmark runs.
        tweens.To<float>([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0e7f);
    }
    world.Step();
    for (auto _ : state) {
        // Called directly rather than through a step, which leaves the world's other per-frame
        // work out of the figure.
        tweens.UpdateTweens();
    }
    benchmark::DoNotOptimize(values.data());
    // Counts single tweens, so the rates for 1000 and 10000 can be compared directly.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenUpdate)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Position at a distance on a 200-point winding path.
void BM_SplineEvaluate(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::World world;
    auto& path = world.CreateObject("Track").AddComponent<engine::SplinePath>();
    std::vector<glm::vec3> points;
    for (int i = 0; i < 200; ++i) {
        points.push_back({8.0f * std::sin(i * 0.3f), 0.5f * std::sin(i * 0.1f), 5.0f * i});
    }
    path.SetPoints(points);
    const float length = path.Length();
    float distance = 0.0f;
    for (auto _ : state) {
        distance += 7.31f;
        // One subtraction is enough, since the points span 995 along z alone and a pass advances
        // only 7.31.
        if (distance > length) {
            distance -= length;
        }
        benchmark::DoNotOptimize(path.PositionAt(distance));
    }
}
BENCHMARK(BM_SplineEvaluate);

// A three-key curve, as the jump arc builds one.
void BM_CurveEvaluate(benchmark::State& state) {
    const engine::FloatCurve curve{{0.0f, 0.25f}, {0.5f, 2.25f}, {1.0f, 0.5f}};
    float t = 0.0f;
    for (auto _ : state) {
        // About 73 passes cross the curve once, sampling both of its segments.
        t += 0.0137f;
        if (t > 1.0f) {
            t -= 1.0f;
        }
        benchmark::DoNotOptimize(curve.Evaluate(t));
    }
}
BENCHMARK(BM_CurveEvaluate);

}  // namespace
