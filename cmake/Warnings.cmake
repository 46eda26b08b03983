# Our own targets build with warnings as errors, under GCC and clang alike: a new warning
# fails the build, and so CI.
function(monoride_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
  if(EMSCRIPTEN)
    # EM_ASM blocks name their arguments $0, $1...; emscripten's libc++ has coroutines only
    # in <experimental/coroutine>.
    target_compile_options(${target} PRIVATE -Wno-dollar-in-identifier-extension
                           -Wno-deprecated-experimental-coroutine)
  endif()
endfunction()
