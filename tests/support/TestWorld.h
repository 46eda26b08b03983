#pragma once
#include "engine/core/Core.h"

#include <gtest/gtest.h>

#include <memory>

// A fresh world per test with a fixed 1/60 s frame time and the console log captured.
class TestWorld : public ::testing::Test {
protected:
    TestWorld() { engine::Log::SetConsoleEnabled(false); }
    ~TestWorld() override { engine::Log::SetConsoleEnabled(true); }

    engine::SceneObject& Make(const char* name, engine::Transform* parent = nullptr) {
        return world.CreateObject(name, parent);
    }
    void Frames(int count) { world.StepFrames(count); }

    engine::LogCapture log;
    engine::World world;
};
