/*
 * Declares a logging front end with two separate faces. The static methods of Debug write to the
 * engine log and need no object. The virtual methods that Debug inherits through UnsupportedLogger
 * from ILogger exist to satisfy the contract and throw when called. Which face a call reaches
 * depends on how it is made: Debug::Log(text) logs, while a call through an ILogger reference to a
 * Debug object throws.
 */
#pragma once
#include "engine/core/Core.h"

#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace Devavuzavez::Experimental {

// Used by the logger contract only; the static methods of Debug do not take it. As a scoped
// enumeration it does not convert to a number or text by itself, which keeps the Log overloads
// apart.
enum class LogType { Error, Assert, Warning, Log, Exception };

// Declared without a body, which is enough because only pointers to it are passed here.
class ILogHandler;

// The logger contract of the engine's classic logging API.
class ILogger {
public:
    // Virtual, so an implementation can be deleted through an ILogger pointer.
    virtual ~ILogger() = default;
    // Getter and setter share one name and differ by parameter: no argument reads, one argument
    // writes. The same holds for logEnabled and filterLogType.
    virtual ILogHandler* logHandler() const = 0;
    virtual void logHandler(ILogHandler* handler) = 0;
    virtual bool logEnabled() const = 0;
    virtual void logEnabled(bool enabled) = 0;
    virtual void Log(LogType logType, std::string_view message) = 0;
    virtual void Log(LogType logType, std::string_view message,
                     const engine::EngineObject* context) = 0;
    virtual void LogError(std::string_view tag, std::string_view message) = 0;
    virtual void LogFormat(LogType logType, std::string_view format,
                           const std::vector<std::string>& args) = 0;
    // The context comes before the format here, while the Log overloads take it last.
    virtual void LogFormat(LogType logType, const engine::EngineObject* context,
                           std::string_view format, const std::vector<std::string>& args) = 0;
    virtual void LogException(const std::exception& exception,
                              const engine::EngineObject* context) = 0;
    virtual bool IsLogTypeAllowed(LogType logType) const = 0;
    virtual void Log(LogType logType, std::string_view tag, std::string_view message) = 0;
    virtual void Log(LogType logType, std::string_view tag, std::string_view message,
                     const engine::EngineObject* context) = 0;
    // Takes an owned text: a static Debug::Log(view) must not collide with it.
    virtual void Log(const std::string& message) = 0;
    // The type of the first argument decides the overload: a LogType selects a typed message, a
    // text selects a tagged one.
    virtual void Log(std::string_view tag, std::string_view message) = 0;
    virtual void Log(std::string_view tag, std::string_view message,
                     const engine::EngineObject* context) = 0;
    virtual void LogWarning(std::string_view tag, std::string_view message) = 0;
    virtual void LogWarning(std::string_view tag, std::string_view message,
                            const engine::EngineObject* context) = 0;
    virtual void LogError(std::string_view tag, std::string_view message,
                          const engine::EngineObject* context) = 0;
    virtual void LogException(const std::exception& exception) = 0;
    virtual LogType filterLogType() const = 0;
    virtual void filterLogType(LogType logType) = 0;
};

// Declares the logger contract without supporting it: every member fails with NotImplemented.
// Kept apart so that Debug's static operations do not clash with the contract's members.
class UnsupportedLogger : public ILogger {
public:
    // Each pure virtual member of ILogger is overridden here. A member added to the contract needs
    // an override here too, otherwise this class and Debug become abstract.
    ILogHandler* logHandler() const override;
    void logHandler(ILogHandler* handler) override;
    bool logEnabled() const override;
    void logEnabled(bool enabled) override;
    void Log(LogType logType, std::string_view message) override;
    void Log(LogType logType, std::string_view message,
             const engine::EngineObject* context) override;
    void LogError(std::string_view tag, std::string_view message) override;
    void LogFormat(LogType logType, std::string_view format,
                   const std::vector<std::string>& args) override;
    void LogFormat(LogType logType, const engine::EngineObject* context, std::string_view format,
                   const std::vector<std::string>& args) override;
    void LogException(const std::exception& exception,
                      const engine::EngineObject* context) override;
    bool IsLogTypeAllowed(LogType logType) const override;
    void Log(LogType logType, std::string_view tag, std::string_view message) override;
    void Log(LogType logType, std::string_view tag, std::string_view message,
             const engine::EngineObject* context) override;
    void Log(const std::string& message) override;
    void Log(std::string_view tag, std::string_view message) override;
    void Log(std::string_view tag, std::string_view message,
             const engine::EngineObject* context) override;
    void LogWarning(std::string_view tag, std::string_view message) override;
    void LogWarning(std::string_view tag, std::string_view message,
                    const engine::EngineObject* context) override;
    void LogError(std::string_view tag, std::string_view message,
                  const engine::EngineObject* context) override;
    void LogException(const std::exception& exception) override;
    LogType filterLogType() const override;
    void filterLogType(LogType logType) override;
};

// The framework's logging façade: messages go to the engine log at one of three levels.
//
//   Debug::Log("level built");
//   Debug::LogWarning("panel not found", this);
//
// The engine log has no link to objects, so a context object adds nothing to the entry.
class Debug : public UnsupportedLogger {
public:
    // A static method may not have the same name and parameters as an inherited virtual one, so
    // check new overloads against ILogger. These declarations also hide the inherited ones of the
    // same name: Debug::Log(tag, message) with two texts does not compile.
    static void Log(std::string_view message);
    // The second parameter is an object pointer, which sets this overload apart from the
    // contract's pair of tag and message.
    static void Log(std::string_view message, const engine::EngineObject* context);
    static void LogWarning(std::string_view message);
    static void LogWarning(std::string_view message, const engine::EngineObject* context);
    static void LogError(std::string_view message);
    static void LogError(std::string_view message, const engine::EngineObject* context);
};

// A component with a debug hook that does nothing.
class Debugger : public engine::Component {
public:
    void Debug(std::string_view message);
};

}  // namespace Devavuzavez::Experimental
