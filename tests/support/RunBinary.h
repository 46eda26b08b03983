#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

// Runs `program` with `args` through the shell and gives its exit status (-1 when it did not
// exit normally); `output`, when given, receives what it wrote to both streams.
inline int RunProgram(const std::string& program, const std::string& args,
                      std::string* output = nullptr) {
#if defined(__EMSCRIPTEN__)
    ADD_FAILURE() << "no child processes under node: the test starts with SKIP_WITHOUT_PROCESSES()";
    static_cast<void>(program);
    static_cast<void>(args);
    static_cast<void>(output);
    return -1;
#endif
    const std::string command = program + " " + args + " 2>&1";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return -1;
    }
    char buffer[4096];
    std::string text;
    size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0) {
        text.append(buffer, read);
    }
    const int status = pclose(pipe);
    if (output) {
        *output = text;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The game's executable, run as above.
inline int RunBinary(const std::string& args, std::string* output = nullptr) {
    return RunProgram(MONORIDE_BINARY, args, output);
}

// The data minifier that makes the shipped copy of assets/, run as above.
inline int RunMinifier(const std::string& args, std::string* output = nullptr) {
    return RunProgram(MONORIDE_MINIFY, args, output);
}
