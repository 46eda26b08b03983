/*
 * Opens an offscreen window for rendered checks and returns its pixels. If creation fails, window
 * stays null and error says why, so callers can check before drawing.
 */
#pragma once
#include "engine/platform/Window.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The platform's offscreen window (SDL_VIDEODRIVER=offscreen: an EGL GL 3.3 core context on
// Mesa) for rendered checks.
class OffscreenGl {
public:
    OffscreenGl(int width, int height) {
        engine::WindowOptions options;
        options.title = "ui test";
        options.width = width;
        options.height = height;
        options.offscreen = true;
        window = engine::Window::Create(options, &error);
        if (window) {
            size = window->DrawableSize();
        } else if (error.empty()) {
            // Makes sure that a null window comes with a non-empty error.
            error = "no window";
        }
    }

    // The last frame, rows bottom-up as GL numbers them.
    std::vector<uint8_t> ReadFrame() {
        std::vector<uint8_t> topDown;
        glm::ivec2 frameSize{0};
        if (!window || !window->Device().ReadPixels(topDown, frameSize)) {
            // An empty result means that nothing could be read; size keeps its earlier value.
            return {};
        }
        size = frameSize;
        const size_t row = static_cast<size_t>(frameSize.x) * 4;
        std::vector<uint8_t> bottomUp(topDown.size());
        for (int y = 0; y < frameSize.y; ++y) {
            // The device delivers rows top-down. With three rows, output row 0 is copied from
            // input row 2; a row is four bytes per pixel.
            std::copy_n(topDown.data() + row * static_cast<size_t>(frameSize.y - 1 - y), row,
                        bottomUp.data() + row * static_cast<size_t>(y));
        }
        return bottomUp;
    }

    std::string error;
    std::unique_ptr<engine::Window> window;
    glm::ivec2 size{0};
};
