#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

// Runs the game's executable with `args` through the shell and gives its exit status (-1 when
// it did not exit normally); `output`, when given, receives what it wrote to both streams.
inline int RunBinary(const std::string& args, std::string* output = nullptr) {
#if defined(__EMSCRIPTEN__)
    ADD_FAILURE() << "no child processes under node: the test starts with SKIP_WITHOUT_PROCESSES()";
    static_cast<void>(args);
    static_cast<void>(output);
    return -1;
#endif
    const std::string command = std::string(MONORIDE_BINARY) + " " + args + " 2>&1";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return -1;
    }
    char buffer[512];
    std::string text;
    while (std::fgets(buffer, sizeof(buffer), pipe)) {
        text += buffer;
    }
    const int status = pclose(pipe);
    if (output) {
        *output = text;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
