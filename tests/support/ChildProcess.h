#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>

// Runs `body` in a child process of its own, a copy of this one, and waits for it to end. The
// child exits with status 0 when `body` returns (it may also _exit or be killed itself). Gives
// the wait status (WIFEXITED, WIFSIGNALED...); when no child could be started or waited for, the
// test fails and the status is -1.
inline int RunInChildProcess(const std::function<void()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        body();
        _exit(0);
    }
    if (child < 0) {
        ADD_FAILURE() << "no child process: " << std::strerror(errno);
        return -1;
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) {
        ADD_FAILURE() << "the child process was lost: " << std::strerror(errno);
        return -1;
    }
    return status;
}
