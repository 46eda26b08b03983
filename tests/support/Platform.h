#pragma once
#include <gtest/gtest.h>

// The engine and game tests also run as wasm under node, which lacks a few things some tests
// need: OpenGL (the browser tests draw the web build instead), child processes (no fork, no
// popen), SDL's disk audio driver, /proc/self/fd and file locks. These skip such a test there,
// saying why; elsewhere they do nothing.
#if defined(__EMSCRIPTEN__)
#define SKIP_WITHOUT_OPENGL() \
    GTEST_SKIP() << "no OpenGL under node; the browser tests draw the web build"
#define SKIP_WITHOUT_PROCESSES() \
    GTEST_SKIP() << "no child processes under node (no fork, popen or exec)"
#define SKIP_WITHOUT_SIGNALS() GTEST_SKIP() << "no POSIX signals in the browser or under node"
#define SKIP_WITHOUT_DISK_AUDIO() \
    GTEST_SKIP() << "the browser's SDL has no disk audio driver to record the mix with"
#define SKIP_WITHOUT_PROC_FD() \
    GTEST_SKIP() << "no /proc/self/fd under node (the browser's data folder is short anyway)"
#define SKIP_WITHOUT_FILE_LOCKS() \
    GTEST_SKIP() << "emscripten's file system has no file locks (flock always succeeds)"
#else
#define SKIP_WITHOUT_OPENGL() static_cast<void>(0)
#define SKIP_WITHOUT_PROCESSES() static_cast<void>(0)
#define SKIP_WITHOUT_SIGNALS() static_cast<void>(0)
#define SKIP_WITHOUT_DISK_AUDIO() static_cast<void>(0)
#define SKIP_WITHOUT_PROC_FD() static_cast<void>(0)
#define SKIP_WITHOUT_FILE_LOCKS() static_cast<void>(0)
#endif
