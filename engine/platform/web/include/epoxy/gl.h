#pragma once
// The web build's stand-in for libepoxy's header, which has no web build: WebGL2 is
// OpenGL ES 3.0, whose functions emscripten links directly.
#include <GLES3/gl3.h>

// The context is always OpenGL ES 3.0 on the web.
inline bool epoxy_is_desktop_gl() {
    return false;
}
inline int epoxy_gl_version() {
    return 30;
}
