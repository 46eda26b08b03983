# Our own targets build with every warning on, under GCC and clang alike. With MONORIDE_WERROR
# (on in the presets, so in `make` and CI) a warning is an error and fails the build; a plain
# CMake build, a packager's or one with a newer compiler, reports warnings and goes on.
option(MONORIDE_WERROR "Treat warnings in our own targets as errors" OFF)

function(monoride_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(MONORIDE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(EMSCRIPTEN)
    # EM_ASM blocks name their arguments $0, $1...; emscripten's libc++ has coroutines only
    # in <experimental/coroutine>.
    target_compile_options(${target} PRIVATE -Wno-dollar-in-identifier-extension
                           -Wno-deprecated-experimental-coroutine)
  endif()
endfunction()
