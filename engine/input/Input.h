#pragma once
#include "engine/core/Event.h"
#include "engine/core/World.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

union SDL_Event;

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen, in pixels from the bottom-left corner.
struct Touch {
    int64_t fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// A pointer (finger or mouse button) going down or up, in pixels from the bottom-left.
struct PointerEventData {
    int64_t pointerId = 0;  // the finger id, or -1 - button for the mouse
    glm::vec2 position{0.0f};
    bool isTouch = false;
};

// Touches, mouse and pointer events of one world. The platform queues its window events
// between frames; the PollInput hook applies them at the start of the next frame, so a frame
// sees one consistent state. Touch is its own path: touches never show as mouse input.
//   if (Input::TouchCount() > 0) { glm::vec2 p = Input::GetTouch(0).position; }
//   glm::vec2 mouse = Input::MousePosition();
class InputSystem : public WorldSystem {
public:
    explicit InputSystem(World& world);
    static InputSystem& Of(World& world) { return world.GetSystem<InputSystem>(); }

    // Fingers down at once that count, as on a phone: one more going down is ignored (said
    // once in the log) until one of them is lifted.
    static constexpr int kMaxTouches = 10;

    // Window events from SDL (finger and mouse events; others are ignored). Positions are
    // converted with the screen's current drawable and window sizes.
    void QueueEvent(const SDL_Event& event);
    // Input in pixels from the bottom-left, from any source (other platforms, tests, tools).
    void QueueTouch(int64_t fingerId, TouchPhase phase, glm::vec2 position);
    void QueueMouseMove(glm::vec2 position);
    void QueueMouseButton(int button, bool down, glm::vec2 position);

    void PollInput() override;

    int TouchCount() const { return static_cast<int>(m_touches.size()); }
    // The touches in the order the fingers went down.
    const Touch& GetTouch(int index) const;
    glm::vec2 MousePosition() const { return m_mousePosition; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;  // went down this frame
    bool GetMouseButtonUp(int button) const;    // went up this frame

    // Every pointer going down or up on the screen, raised during PollInput in the order the
    // events came. The UI event system takes these over and routes them to the topmost
    // element that catches pointers; until then listeners subscribe here directly.
    Event<const PointerEventData&> OnPointerDown;
    Event<const PointerEventData&> OnPointerUp;

private:
    enum class Kind { Touch, MouseMove, MouseButton };
    struct Queued {
        Kind kind;
        int64_t id;
        TouchPhase phase;
        bool down;
        glm::vec2 position;
    };

    void ApplyTouch(const Queued& event);
    void ApplyMouseButton(const Queued& event);
    glm::vec2 WindowToPixels(float x, float y) const;

    World& m_world;
    std::vector<Queued> m_queue;
    std::vector<Touch> m_touches;
    bool m_toldTooManyTouches = false;
    glm::vec2 m_mousePosition{0.0f};
    static constexpr int kButtons = 5;
    bool m_buttons[kButtons] = {};
    bool m_buttonsDown[kButtons] = {};
    bool m_buttonsUp[kButtons] = {};
};

// The current world's input, as game code reads it.
class Input {
public:
    static int TouchCount();
    static Touch GetTouch(int index);
    static glm::vec2 MousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Dots per inch of the screen, 160 when the platform reports none.
    static float ScreenDpi();
};

}  // namespace engine
