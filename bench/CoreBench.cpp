/*
 * Times four basic operations of the engine core: raising an event, resuming coroutines, reading a
 * world pose at the end of a parent chain and stepping components whose Update is empty. Each
 * benchmark builds its scene before the timed loop, sized by its argument. Where whole steps are
 * timed, one step runs beforehand, so first-frame work stays out of the figure.
 */
#include "engine/core/Core.h"

#include <benchmark/benchmark.h>

namespace {

struct Counter {
    int hits = 0;
    void OnHit(int value) { hits += value; }
};

void BM_EventRaise(benchmark::State& state) {
    engine::Event<int> event;
    // The event is given element addresses, so the vector must not grow after this.
    std::vector<Counter> listeners(static_cast<size_t>(state.range(0)));
    for (Counter& listener : listeners) {
        event.Add(&listener, &Counter::OnHit);
    }
    for (auto _ : state) {
        event.Invoke(1);
    }
    benchmark::DoNotOptimize(listeners[0].hits);
}
BENCHMARK(BM_EventRaise)->Arg(8);

class Waiter : public engine::Component {
public:
    engine::Routine Loop() {
        // Never ends, so each step resumes the same number of routines.
        while (true) {
            ++ticks;
            co_await engine::NextFrame{};
        }
    }
    int ticks = 0;
};

void BM_RoutineResume(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::World world;
    auto& waiter = world.CreateObject("Waiter").AddComponent<Waiter>();
    for (int64_t i = 0; i < state.range(0); ++i) {
        waiter.StartRoutine(waiter.Loop());
    }
    world.Step();
    for (auto _ : state) {
        world.Step();
    }
    benchmark::DoNotOptimize(waiter.ticks);
}
BENCHMARK(BM_RoutineResume)->Arg(1000);

void BM_TransformWorldPose(benchmark::State& state) {
    engine::World world;
    engine::Transform* root = &world.CreateObject("Root").GetTransform();
    engine::Transform* leaf = root;
    // Starts at 1 because the root counts: 64 gives the root and 63 nested links.
    for (int64_t i = 1; i < state.range(0); ++i) {
        leaf = &world.CreateObject("Link", leaf).GetTransform();
        leaf->SetLocalPosition({0.0f, 1.0f, 0.5f});
        leaf->SetLocalEulerAngles({0.0f, 5.0f, 0.0f});
    }
    float x = 0.0f;
    for (auto _ : state) {
        x += 0.001f;
        // Moving the root changes the leaf's world position, so the read below can't repeat last
        // pass's value.
        root->SetPosition({x, 0.0f, 0.0f});
        benchmark::DoNotOptimize(leaf->Position());
    }
}
BENCHMARK(BM_TransformWorldPose)->Arg(64);

class Empty : public engine::Component {
public:
    void Update() override {}
};

void BM_EmptyFrame(benchmark::State& state) {
    engine::World world;
    for (int64_t i = 0; i < state.range(0); ++i) {
        world.CreateObject("Object").AddComponent<Empty>();
    }
    world.Step();
    for (auto _ : state) {
        world.Step();
    }
}
BENCHMARK(BM_EmptyFrame)->Arg(1000);

}  // namespace
