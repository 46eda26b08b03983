/*
 * Forwards the static Debug calls to the engine log and makes the inherited logger contract fail.
 * The name of the static method alone picks the level: information, warning or error. Calls made
 * through the ILogger interface end in Unsupported, which throws before anything is logged or
 * stored.
 */
#include "game/core/Debug.h"

namespace Devavuzavez::Experimental {

namespace {
// Being marked as never returning lets the members below that have a result type end without a
// return statement.
[[noreturn]] void Unsupported() {
    throw engine::NotImplemented("Debug is not a logger");
}
}  // namespace

void Debug::Log(std::string_view message) {
    // The engine:: prefix is needed: inside this class, plain Log means the member function.
    engine::Log::Info(message);
}
// The context is never read, so a null pointer gives the same entry as an object.
void Debug::Log(std::string_view message, const engine::EngineObject* /*context*/) {
    engine::Log::Info(message);
}
void Debug::LogWarning(std::string_view message) {
    engine::Log::Warning(message);
}
void Debug::LogWarning(std::string_view message, const engine::EngineObject* /*context*/) {
    engine::Log::Warning(message);
}
void Debug::LogError(std::string_view message) {
    engine::Log::Error(message);
}
void Debug::LogError(std::string_view message, const engine::EngineObject* /*context*/) {
    engine::Log::Error(message);
}

// The message is dropped and does not reach the engine log.
void Debugger::Debug(std::string_view /*message*/) {}

ILogHandler* UnsupportedLogger::logHandler() const {
    Unsupported();
}
// The setters throw like the getters, so no handler, switch or filter is ever kept.
void UnsupportedLogger::logHandler(ILogHandler*) {
    Unsupported();
}
bool UnsupportedLogger::logEnabled() const {
    Unsupported();
}
void UnsupportedLogger::logEnabled(bool) {
    Unsupported();
}
void UnsupportedLogger::Log(LogType, std::string_view) {
    Unsupported();
}
void UnsupportedLogger::Log(LogType, std::string_view, const engine::EngineObject*) {
    Unsupported();
}
void UnsupportedLogger::LogError(std::string_view, std::string_view) {
    Unsupported();
}
void UnsupportedLogger::LogFormat(LogType, std::string_view, const std::vector<std::string>&) {
    Unsupported();
}
void UnsupportedLogger::LogFormat(LogType, const engine::EngineObject*, std::string_view,
                                  const std::vector<std::string>&) {
    Unsupported();
}
void UnsupportedLogger::LogException(const std::exception&, const engine::EngineObject*) {
    Unsupported();
}
// Throws instead of answering false, so a caller that asks before logging fails at the question
// itself.
bool UnsupportedLogger::IsLogTypeAllowed(LogType) const {
    Unsupported();
}
void UnsupportedLogger::Log(LogType, std::string_view, std::string_view) {
    Unsupported();
}
void UnsupportedLogger::Log(LogType, std::string_view, std::string_view,
                            const engine::EngineObject*) {
    Unsupported();
}
void UnsupportedLogger::Log(const std::string&) {
    Unsupported();
}
void UnsupportedLogger::Log(std::string_view, std::string_view) {
    Unsupported();
}
void UnsupportedLogger::Log(std::string_view, std::string_view, const engine::EngineObject*) {
    Unsupported();
}
void UnsupportedLogger::LogWarning(std::string_view, std::string_view) {
    Unsupported();
}
void UnsupportedLogger::LogWarning(std::string_view, std::string_view,
                                   const engine::EngineObject*) {
    Unsupported();
}
void UnsupportedLogger::LogError(std::string_view, std::string_view, const engine::EngineObject*) {
    Unsupported();
}
void UnsupportedLogger::LogException(const std::exception&) {
    Unsupported();
}
LogType UnsupportedLogger::filterLogType() const {
    Unsupported();
}
void UnsupportedLogger::filterLogType(LogType) {
    Unsupported();
}

}  // namespace Devavuzavez::Experimental
