# Our own targets build with warnings as errors. GCC 12's flow-based diagnostics give false
# positives inside libstdc++ at -O2 (std::string, std::sort on small arrays); they stay
# visible as warnings but do not fail the build.
function(monoride_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-error=restrict -Wno-error=array-bounds
                           -Wno-error=stringop-overflow -Wno-error=stringop-overread)
  endif()
  if(EMSCRIPTEN)
    # EM_ASM blocks name their arguments $0, $1...; emscripten's libc++ has coroutines only
    # in <experimental/coroutine>. Clang's checks that GCC (the desktop builds) lacks stay
    # warnings there, so the web build does not break on what the desktop build lets pass.
    target_compile_options(${target} PRIVATE -Wno-dollar-in-identifier-extension
                           -Wno-deprecated-experimental-coroutine -Wno-error=unused-private-field
                           -Wno-error=unused-lambda-capture -Wno-error=unused-const-variable
                           -Wno-error=overloaded-virtual)
  endif()
endfunction()
