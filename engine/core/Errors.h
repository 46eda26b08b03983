/*
 * Exception types that let callers tell kinds of failure apart. All four derive, directly or
 * through a standard class, from std::logic_error, so one handler for that base catches them all.
 */
#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// Typed failures for operations that "fail" rather than stay silent.
class NotImplemented : public std::logic_error {
public:
    explicit NotImplemented(const std::string& what = "not implemented") : std::logic_error(what) {}
};

class InvalidCast : public std::logic_error {
public:
    explicit InvalidCast(const std::string& what = "invalid cast") : std::logic_error(what) {}
};

// Handlers for std::out_of_range catch this as well.
class IndexOutOfRange : public std::out_of_range {
public:
    explicit IndexOutOfRange(const std::string& what = "index out of range")
        : std::out_of_range(what) {}
};

class Argument : public std::invalid_argument {
public:
    explicit Argument(const std::string& what = "invalid argument") : std::invalid_argument(what) {}
};

}  // namespace engine
