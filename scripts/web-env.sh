# Sourced by the web build's scripts: Debian's emscripten, offline, with its frozen cache.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
export EMSDK_PYTHON="${EMSDK_PYTHON:-/usr/bin/python3}"
# Flags every library and our own code compile with: the same exceptions everywhere, and
# optimised for size: the download is what a phone waits for, and the frame stays well within
# its time at -Os.
export WEB_LIB_FLAGS="${WEB_LIB_FLAGS:--Os -DNDEBUG -fwasm-exceptions}"
# Our own code, a release build: NDEBUG as in every shipped build.
export WEB_GAME_FLAGS="${WEB_GAME_FLAGS:--Os -DNDEBUG}"
