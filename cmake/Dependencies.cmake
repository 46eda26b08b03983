# Every third-party library comes from Debian (deps/debian.txt).
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/WebDependencies.cmake)
  return()
endif()
find_package(PkgConfig REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(glm CONFIG REQUIRED)
find_package(nlohmann_json CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(spdlog CONFIG REQUIRED)
find_package(Bullet REQUIRED)
find_package(OpenGL REQUIRED COMPONENTS OpenGL)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)

add_library(monoride_deps INTERFACE)
target_include_directories(monoride_deps SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(monoride_deps INTERFACE
  SDL2::SDL2 glm::glm nlohmann_json::nlohmann_json SQLite::SQLite3 spdlog::spdlog
  ${BULLET_LIBRARIES} PkgConfig::STB PkgConfig::IMGUI PkgConfig::EPOXY OpenGL::GL)
target_compile_definitions(monoride_deps INTERFACE GLM_ENABLE_EXPERIMENTAL GLM_FORCE_SILENT_WARNINGS)
# ALSA, which SDL opens for sound on Linux: linked so that its messages go to our log (a
# machine without a sound card would otherwise get a screenful of them on standard error).
pkg_check_modules(ALSA QUIET IMPORTED_TARGET alsa)
if(ALSA_FOUND)
  target_link_libraries(monoride_deps INTERFACE PkgConfig::ALSA)
  target_compile_definitions(monoride_deps INTERFACE MONORIDE_HAVE_ALSA)
endif()
