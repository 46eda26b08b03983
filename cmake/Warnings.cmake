# Our own targets build with warnings as errors, under GCC and clang alike: a new warning
# fails the build, and so CI.
function(monoride_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
endfunction()
