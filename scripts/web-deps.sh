#!/usr/bin/env bash
# Builds the libraries of the web build with emscripten from Debian's source packages, into
# build/web-deps/prefix (headers in include/, static libraries in lib/). Each library is built
# once; a stamp file marks it done, so a second run costs nothing.
#
# Sources come through `apt-get source` with a deb-src list of our own, made from the
# machine's apt sources, so the machine's apt setup is left as it is.
# Usage: scripts/web-deps.sh [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${1:-4}"
root="$PWD/build/web-deps"
prefix="$root/prefix"
src="$root/src"
apt="$root/apt"
mkdir -p "$prefix/include" "$prefix/lib" "$src" "$root/stamps"
source scripts/web-env.sh

# Runs the compile commands in file $1, $jobs at a time; fails (with the log) if any fails.
compile_all() {
  xargs -P "$jobs" -I{} sh -c '{}' <"$1" >"$1.log" 2>&1 || { tail -40 "$1.log" >&2; exit 1; }
}

# A stamp holds the compile flags its library was built with: other flags build it again.
stamp() { [ -f "$root/stamps/$1" ] && [ "$(cat "$root/stamps/$1")" = "$WEB_LIB_FLAGS" ]; }
done_() { echo "$WEB_LIB_FLAGS" >"$root/stamps/$1"; }
log() { echo "web-deps: $*"; }

# --- sources -----------------------------------------------------------------------------
apt_opts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt/sources.list.d"
  -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o "Debug::NoLocking=1"
  -o "APT::Sandbox::User=root" -q)
if [ ! -f "$root/stamps/apt-lists" ]; then
  rm -rf "$apt"
  mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial"
  n=0
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    n=$((n + 1))
    sed -E 's/^Types:.*/Types: deb-src/' "$f" >"$apt/sources.list.d/src$n.sources"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    n=$((n + 1))
    sed -nE 's/^[[:space:]]*deb([[:space:]])/deb-src\1/p' "$f" >"$apt/sources.list.d/src$n.list"
  done
  log "source package lists"
  apt-get "${apt_opts[@]}" update >"$root/apt-update.log" 2>&1 ||
    { cat "$root/apt-update.log" >&2; exit 1; }
  touch "$root/stamps/apt-lists"
fi

# Unpacks the source package $1 into src/$1 (the folder apt-get source makes, renamed).
fetch() {
  local pkg="$1"
  [ -d "$src/$pkg" ] && return 0
  log "source of $pkg"
  local tmp="$src/.get-$pkg"
  rm -rf "$tmp" && mkdir -p "$tmp"
  (cd "$tmp" && apt-get "${apt_opts[@]}" source --only-source "$pkg" >"$tmp.log" 2>&1) ||
    { cat "$tmp.log" >&2; exit 1; }
  local dir
  dir="$(find "$tmp" -mindepth 1 -maxdepth 1 -type d | head -1)"
  mv "$dir" "$src/$pkg"
  rm -rf "$tmp" "$tmp.log"
}

# --- SDL2 (video, events, touch, joysticks, audio through WebAudio) ------------------------
# Compiled straight from its sources with SDL's own emscripten configuration
# (include/SDL_config_emscripten.h, no threads): SDL's CMake configure step alone takes
# minutes of compiler checks.
if ! stamp sdl2; then
  fetch libsdl2
  log "building SDL2"
  b="$root/build-sdl2"
  rm -rf "$b" && mkdir -p "$b"
  sdl="$src/libsdl2"
  dirs=(. atomic audio audio/disk audio/dummy audio/emscripten cpuinfo dynapi events file
    filesystem/emscripten haptic haptic/dummy hidapi joystick joystick/emscripten joystick/virtual
    libm loadso/dlopen locale locale/emscripten misc misc/emscripten power power/emscripten
    render render/software render/opengles2 sensor sensor/dummy stdlib thread thread/generic
    timer timer/unix video video/emscripten video/yuv2rgb)
  for d in "${dirs[@]}"; do
    for f in "$sdl/src/$d"/*.c; do
      [ -f "$f" ] || continue
      name="${f#"$sdl/src/"}"
      o="$b/$(echo "${name#./}" | tr / _).o"
      echo "emcc $WEB_LIB_FLAGS -I$sdl/include -c $f -o $o"
    done
  done >"$b/commands"
  compile_all "$b/commands"
  rm -f "$prefix/lib/libSDL2.a"
  emar rcs "$prefix/lib/libSDL2.a" "$b"/*.o
  rm -rf "$prefix/include/SDL2" && mkdir -p "$prefix/include/SDL2"
  cp "$sdl"/include/*.h "$prefix/include/SDL2/"
  done_ sdl2
fi

# --- Bullet: the collision world and its maths only ---------------------------------------
if ! stamp bullet; then
  fetch bullet
  log "building Bullet"
  b="$root/build-bullet"
  mkdir -p "$b" "$prefix/include/bullet"
  objs=()
  for f in $(cd "$src/bullet/src" && find BulletCollision LinearMath -name '*.cpp' | sort); do
    o="$b/${f//\//_}.o"
    objs+=("$o")
    echo "em++ $WEB_LIB_FLAGS -I$src/bullet/src -c $src/bullet/src/$f -o $o"
  done >"$b/commands"
  compile_all "$b/commands"
  emar rcs "$prefix/lib/libBulletCollision.a" "$b"/BulletCollision_*.o
  emar rcs "$prefix/lib/libLinearMath.a" "$b"/LinearMath_*.o
  (cd "$src/bullet/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
  done_ bullet
fi

# --- SQLite: the amalgamation made on the host, compiled without threads, and with paths as
# long as the system's (4096 bytes, as Debian's own SQLite takes them) ----------------------
if ! stamp sqlite-long-paths; then
  fetch sqlite3
  log "building SQLite"
  b="$root/build-sqlite"
  rm -rf "$b" && mkdir -p "$b"
  (cd "$b" && "$src/sqlite3/configure" >"$b.log" 2>&1 && make sqlite3.c >>"$b.log" 2>&1) ||
    { tail -40 "$b.log" >&2; exit 1; }
  emcc $WEB_LIB_FLAGS -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_MAX_PATHNAME=4096 -c "$b/sqlite3.c" -o "$b/sqlite3.o"
  rm -f "$prefix/lib/libsqlite3.a"
  emar rcs "$prefix/lib/libsqlite3.a" "$b/sqlite3.o"
  cp "$b/sqlite3.h" "$prefix/include/"
  done_ sqlite-long-paths
fi

# --- fmt and spdlog, as compiled libraries -------------------------------------------------
if ! stamp fmt; then
  fetch fmtlib
  log "building fmt"
  b="$root/build-fmt"
  mkdir -p "$b"
  for f in format os; do
    echo "em++ $WEB_LIB_FLAGS -std=c++20 -I$src/fmtlib/include -c $src/fmtlib/src/$f.cc -o $b/$f.o"
  done >"$b/commands"
  compile_all "$b/commands"
  emar rcs "$prefix/lib/libfmt.a" "$b"/*.o
  cp -r "$src/fmtlib/include/fmt" "$prefix/include/"
  done_ fmt
fi
if ! stamp spdlog; then
  fetch spdlog
  log "building spdlog"
  b="$root/build-spdlog"
  mkdir -p "$b"
  rm -rf "$prefix/include/spdlog"
  cp -r "$src/spdlog/include/spdlog" "$prefix/include/"
  # The library's own copy of fmt stays out: the one above serves.
  rm -rf "$prefix/include/spdlog/fmt/bundled"
  for f in "$src"/spdlog/src/*.cpp; do
    echo "em++ $WEB_LIB_FLAGS -std=c++20 -DSPDLOG_COMPILED_LIB -DSPDLOG_FMT_EXTERNAL" \
      "-DSPDLOG_NO_THREAD_ID -I$prefix/include -c $f -o $b/$(basename "$f" .cpp).o"
  done >"$b/commands"
  compile_all "$b/commands"
  emar rcs "$prefix/lib/libspdlog.a" "$b"/*.o
  done_ spdlog
fi

# --- Dear ImGui with its SDL2 and OpenGL3 back ends ----------------------------------------
if ! stamp imgui; then
  fetch imgui
  log "building Dear ImGui"
  b="$root/build-imgui"
  mkdir -p "$b" "$prefix/include/imgui/backends"
  for f in imgui imgui_draw imgui_tables imgui_widgets imgui_demo backends/imgui_impl_sdl \
    backends/imgui_impl_opengl3; do
    # SDL2's own folder first: emscripten's built-in include path has SDL 1's SDL.h.
    echo "em++ $WEB_LIB_FLAGS -I$prefix/include/SDL2 -I$src/imgui -I$prefix/include" \
      "-c $src/imgui/$f.cpp -o $b/$(basename "$f").o"
  done >"$b/commands"
  compile_all "$b/commands"
  emar rcs "$prefix/lib/libimgui.a" "$b"/*.o
  cp "$src"/imgui/*.h "$prefix/include/imgui/"
  cp "$src"/imgui/backends/imgui_impl_sdl.h "$src"/imgui/backends/imgui_impl_opengl3*.h \
    "$prefix/include/imgui/backends/"
  done_ imgui
fi

# --- header libraries from the machine's Debian packages, and stb's code --------------------
if ! stamp headers; then
  log "headers"
  for d in glm nlohmann stb; do
    rm -rf "${prefix:?}/include/$d"
    cp -r "/usr/include/$d" "$prefix/include/$d"
  done
  b="$root/build-stb"
  mkdir -p "$b"
  cat >"$b/stb.c" <<'C'
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
#include <stb_truetype.h>
C
  emcc $WEB_LIB_FLAGS -I"$prefix/include/stb" -c "$b/stb.c" -o "$b/stb.o"
  emar rcs "$prefix/lib/libstb.a" "$b/stb.o"
  done_ headers
fi

# --- GoogleTest, for the tests that run under node -----------------------------------------
if ! stamp gtest; then
  log "building GoogleTest"
  g=/usr/src/googletest
  b="$root/build-gtest"
  mkdir -p "$b"
  cat >"$b/commands" <<CMDS
em++ $WEB_LIB_FLAGS -std=c++20 -I$g/googletest/include -I$g/googletest -c $g/googletest/src/gtest-all.cc -o $b/gtest-all.o
em++ $WEB_LIB_FLAGS -std=c++20 -I$g/googletest/include -I$g/googlemock/include -I$g/googlemock -c $g/googlemock/src/gmock-all.cc -o $b/gmock-all.o
em++ $WEB_LIB_FLAGS -std=c++20 -I$g/googletest/include -c $g/googletest/src/gtest_main.cc -o $b/gtest_main.o
CMDS
  compile_all "$b/commands"
  emar rcs "$prefix/lib/libgtest.a" "$b/gtest-all.o"
  emar rcs "$prefix/lib/libgmock.a" "$b/gmock-all.o"
  emar rcs "$prefix/lib/libgtest_main.a" "$b/gtest_main.o"
  mkdir -p "$prefix/include/gtest-include"
  cp -r $g/googletest/include/gtest $g/googlemock/include/gmock "$prefix/include/gtest-include/"
  done_ gtest
fi
log "ready in $prefix"
