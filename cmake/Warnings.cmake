# Our own targets build with warnings as errors. GCC 12's flow-based diagnostics give false
# positives inside libstdc++ at -O2 (std::string, std::sort on small arrays); they stay
# visible as warnings but do not fail the build.
function(monoride_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
  # The fuzzing build (clang) looks for faults in behaviour; its warnings do not stop it.
  if(MONORIDE_FUZZ)
    target_compile_options(${target} PRIVATE -Wno-error)
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-error=restrict -Wno-error=array-bounds
                           -Wno-error=stringop-overflow -Wno-error=stringop-overread)
  endif()
endfunction()
