# The web build's libraries: built with emscripten by scripts/web-deps.sh into one prefix
# (MONORIDE_WEB_DEPS), each header folder named on its own.
set(MONORIDE_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
    "Prefix of the libraries built by scripts/web-deps.sh")
set(web_include "${MONORIDE_WEB_DEPS}/include")
set(web_lib "${MONORIDE_WEB_DEPS}/lib")
foreach(lib SDL2 BulletCollision LinearMath sqlite3 spdlog fmt imgui stb)
  if(lib STREQUAL "SDL2")
    set(file "${web_lib}/libSDL2.a")
  else()
    set(file "${web_lib}/lib${lib}.a")
  endif()
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "${file} is missing: run scripts/web-deps.sh first")
  endif()
endforeach()

add_library(monoride_deps INTERFACE)
# SDL2's own folder as a plain include folder, searched before the system ones: emscripten's
# built-in include path has SDL 1's SDL.h.
target_include_directories(monoride_deps INTERFACE "${web_include}/SDL2")
target_include_directories(monoride_deps SYSTEM INTERFACE
  "${web_include}" "${web_include}/bullet" "${web_include}/imgui" "${web_include}/stb"
  "${CMAKE_SOURCE_DIR}/engine/platform/web/include")
target_compile_definitions(monoride_deps INTERFACE GLM_ENABLE_EXPERIMENTAL
  GLM_FORCE_SILENT_WARNINGS SPDLOG_COMPILED_LIB SPDLOG_FMT_EXTERNAL SPDLOG_NO_THREAD_ID)
target_compile_options(monoride_deps INTERFACE -fwasm-exceptions)
target_link_libraries(monoride_deps INTERFACE
  "${web_lib}/libimgui.a" "${web_lib}/libSDL2.a" "${web_lib}/libBulletCollision.a"
  "${web_lib}/libLinearMath.a" "${web_lib}/libsqlite3.a" "${web_lib}/libspdlog.a"
  "${web_lib}/libfmt.a" "${web_lib}/libstb.a")
target_link_options(monoride_deps INTERFACE -fwasm-exceptions -sMIN_WEBGL_VERSION=2
  -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
  -sTOTAL_STACK=1048576 -sEXIT_RUNTIME=1)

# GoogleTest for the tests that run under node.
add_library(GTest::gtest STATIC IMPORTED)
set_target_properties(GTest::gtest PROPERTIES IMPORTED_LOCATION "${web_lib}/libgtest.a"
  INTERFACE_INCLUDE_DIRECTORIES "${web_include}/gtest-include")
add_library(GTest::gmock STATIC IMPORTED)
set_target_properties(GTest::gmock PROPERTIES IMPORTED_LOCATION "${web_lib}/libgmock.a"
  INTERFACE_LINK_LIBRARIES GTest::gtest)
add_library(GTest::gtest_main STATIC IMPORTED)
set_target_properties(GTest::gtest_main PROPERTIES IMPORTED_LOCATION
  "${web_lib}/libgtest_main.a" INTERFACE_LINK_LIBRARIES GTest::gtest)
