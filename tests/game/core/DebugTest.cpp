/*
 * Pins down what the game's debug class does and what it refuses. The static calls pass their
 * message to the engine log at the matching level, with or without a context object. The members
 * of the logger interface throw instead and leave the log empty. The tests read the log that the
 * shared test world captures.
 */
#include "game/core/Debug.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Devavuzavez::Experimental::Debug;
using Devavuzavez::Experimental::ILogger;
using Devavuzavez::Experimental::LogType;

class DebugTest : public TestWorld {};

TEST_F(DebugTest, MessagesReachTheEngineLogAtTheirLevel) {
    auto& object = Make("Context");
    Debug::Log("plain");
    Debug::Log("plain with context", &object);
    Debug::LogWarning("panel not found");
    Debug::LogWarning("warned with context", &object);
    Debug::LogError("broken");
    Debug::LogError("broken with context", &object);

    const std::pair<engine::LogLevel, const char*> expected[] = {
        {engine::LogLevel::Info, "plain"},
        {engine::LogLevel::Info, "plain with context"},
        {engine::LogLevel::Warning, "panel not found"},
        {engine::LogLevel::Warning, "warned with context"},
        {engine::LogLevel::Error, "broken"},
        {engine::LogLevel::Error, "broken with context"},
    };
    // The count must match before the loop indexes the captured lines; it also shows that no call
    // logged twice and that nothing else wrote to the log.
    ASSERT_EQ(log.Lines().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(log.Lines()[i].level, expected[i].first);
        EXPECT_EQ(log.Lines()[i].message, expected[i].second);
    }
}

TEST_F(DebugTest, TheLoggerContractIsNotSupported) {
    Debug debug;
    ILogger& logger = debug;
    auto& object = Make("Context");
    const std::runtime_error error("x");
    // The calls are wrapped in lambdas so that each one runs, and throws, inside its own check.
    // Called directly, the first exception would end the test and hide the rest. Pairs that differ
    // only in the context object or the tag are separate overloads, so each has its own entry.
    const std::function<void()> calls[] = {
        [&] { (void)logger.logHandler(); },
        [&] { logger.logHandler(nullptr); },
        [&] { (void)logger.logEnabled(); },
        [&] { logger.logEnabled(true); },
        [&] { logger.Log(LogType::Log, "m"); },
        [&] { logger.Log(LogType::Log, "m", &object); },
        [&] { logger.LogError("tag", "m"); },
        [&] { logger.LogFormat(LogType::Warning, "{0}", {"a"}); },
        [&] { logger.LogFormat(LogType::Warning, &object, "{0}", {"a"}); },
        [&] { logger.LogException(error, &object); },
        [&] { (void)debug.IsLogTypeAllowed(LogType::Error); },
        [&] { logger.Log(LogType::Log, "tag", "m"); },
        [&] { logger.Log(LogType::Log, "tag", "m", &object); },
        [&] { logger.Log(std::string("m")); },
        [&] { logger.Log("tag", "m"); },
        [&] { logger.Log("tag", "m", &object); },
        [&] { logger.LogWarning("tag", "m"); },
        [&] { logger.LogWarning("tag", "m", &object); },
        [&] { logger.LogError("tag", "m", &object); },
        [&] { logger.LogException(error); },
        [&] { (void)logger.filterLogType(); },
        [&] { logger.filterLogType(LogType::Assert); },
    };
    for (size_t i = 0; i < std::size(calls); ++i) {
        // The index counts from 0 in the order of the table, so "member 2" is the read of
        // logEnabled.
        EXPECT_THROW(calls[i](), engine::NotImplemented) << "member " << i;
    }
    // The refused calls must throw before they write anything.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DebugTest, TheDebuggerHookDoesNothing) {
    auto& debugger = Make("Debugger").AddComponent<Devavuzavez::Experimental::Debugger>();
    debugger.Debug("ignored");
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
