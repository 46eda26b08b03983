# The web build's executables, both linked from the same libraries as the tests:
# - monoride: the node build of the command line (headless runs, autoplay reports), which
#   reads and writes the real file system;
# - monoride_web: the game for the browser, in web/ as monoride.js, .wasm and .data, with the
#   assets packed in and the saved data in an IndexedDB-backed folder.
# _sbrk: the heap's high-water mark, for the memory measurement.
target_link_options(monoride PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXPORTED_FUNCTIONS=_main,_sbrk)
# The data minifier runs under node at build time, on the real file system.
target_link_options(monoride_minify PRIVATE -sENVIRONMENT=node -sNODERAWFS=1)

add_executable(monoride_web app/web/WebMain.cpp)
target_link_libraries(monoride_web PRIVATE monoride_app)
monoride_warnings(monoride_web)
# The fonts with the glyphs the game shows, made by scripts/web-build.sh.
set(web_fonts "${CMAKE_SOURCE_DIR}/build/web-fonts")
# Compiled at -Os with NDEBUG, libraries too (scripts/web-env.sh), and linked at -Oz (binaryen's
# passes for size): against -O2 without NDEBUG the wasm went from 4.7 MB to 3.3 MB, 1.45 MB to
# 1.10 MB gzipped; the objects are the same as the tests'.
target_link_options(monoride_web PRIVATE -Oz)
# SDL's WebAudio output calls emscripten's autoResumeAudioContext and dynCall helpers, which are
# only linked in when named. Their names start with '$', which no shell must see: a response
# file carries them to emcc untouched.
set(web_audio_rsp "${CMAKE_BINARY_DIR}/web-audio-link.rsp")
file(WRITE "${web_audio_rsp}" "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=$autoResumeAudioContext,$dynCall\n")
target_link_options(monoride_web PRIVATE "@${web_audio_rsp}")
target_link_options(monoride_web PRIVATE -sENVIRONMENT=web -lidbfs.js
  -sEXPORTED_FUNCTIONS=_main,_monoride_status,_monoride_set_safe_area,_monoride_set_off_screen,_sbrk -sEXPORTED_RUNTIME_METHODS=UTF8ToString
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js" "SHELL:--post-js ${CMAKE_SOURCE_DIR}/web/post.js"
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/library.js"
  "SHELL:--preload-file ${MONORIDE_SHIPPED_DATA}@/assets"
  "SHELL:--preload-file ${web_fonts}/DejaVuSans.ttf@/assets/fonts/DejaVuSans.ttf"
  "SHELL:--preload-file ${web_fonts}/DejaVuSans-Bold.ttf@/assets/fonts/DejaVuSans-Bold.ttf")
add_dependencies(monoride_web monoride_shipped_data)
set_target_properties(monoride_web PROPERTIES OUTPUT_NAME monoride SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/web"
  LINK_DEPENDS "${CMAKE_BINARY_DIR}/shipped-data.stamp;${CMAKE_SOURCE_DIR}/web/pre.js;${CMAKE_SOURCE_DIR}/web/post.js;${CMAKE_SOURCE_DIR}/web/library.js;${web_fonts}/DejaVuSans.ttf;${web_fonts}/DejaVuSans-Bold.ttf")
