# Sourced by the web build's scripts: Debian's emscripten, offline, with its frozen cache.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
export EMSDK_PYTHON="${EMSDK_PYTHON:-/usr/bin/python3}"
# Flags every library and our own code compile with: the same exceptions everywhere.
export WEB_LIB_FLAGS="${WEB_LIB_FLAGS:--O2 -fwasm-exceptions}"
# Our own code: small, and quick enough to compile for CI.
export WEB_GAME_FLAGS="${WEB_GAME_FLAGS:--O2}"
