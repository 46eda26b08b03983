/*
 * Turns window events into touch and mouse state that holds still for a whole frame. QueueEvent
 * converts SDL events to pixels and passes them to the Queue methods, which append to m_queue and
 * leave the visible state alone. PollInput first ages last frame's state, then replays the queue
 * in order through ApplyTouch and ApplyMouseButton, which update the state and raise the pointer
 * events. The getters read what the last PollInput left, and the static Input functions forward to
 * the current world's InputSystem.
 */
#include "engine/input/Input.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"

#include <SDL2/SDL_events.h>

#include <algorithm>

namespace engine {

InputSystem::InputSystem(World& world) : m_world(world) {
    m_queue.reserve(64);
    m_touches.reserve(kMaxTouches);
}

glm::vec2 InputSystem::WindowToPixels(float x, float y) const {
    const Screen& screen = Screen::Of(m_world);
    const glm::vec2 drawable(screen.Size());
    const glm::vec2 window(screen.WindowSize());
    // The two sizes can differ on high-density displays: with a 1000x500 window and a 2000x1000
    // drawable, (100, 100) becomes (200, 800). The max prevents a division by zero when the window
    // has no size.
    const glm::vec2 scale = drawable / glm::max(window, glm::vec2(1.0f));
    // SDL counts from the top; the game from the bottom.
    return {x * scale.x, (window.y - y) * scale.y};
}

void InputSystem::QueueEvent(const SDL_Event& event) {
    const glm::vec2 drawable(Screen::Of(m_world).Size());
    switch (event.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                                     : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                                  : TouchPhase::Moved;
            // Finger positions are 0..1 of the window, from the top-left.
            const glm::vec2 position(event.tfinger.x * drawable.x,
                                     (1.0f - event.tfinger.y) * drawable.y);
            QueueTouch(static_cast<int64_t>(event.tfinger.fingerId), phase, position);
            break;
        }
        case SDL_MOUSEMOTION:
            // SDL can also report a touch as a mouse event under this id; letting it through would
            // count one finger twice.
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                QueueMouseMove(WindowToPixels(static_cast<float>(event.motion.x),
                                              static_cast<float>(event.motion.y)));
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID) {
                // SDL numbers buttons from 1 (left, middle, right); the game from 0 (left, right,
                // middle).
                const int sdl = event.button.button;
                // SDL's left 1, middle 2 and right 3 become 0, 2 and 1; further buttons drop by
                // one, so 4 becomes 3.
                const int button = sdl == SDL_BUTTON_LEFT     ? 0
                                   : sdl == SDL_BUTTON_RIGHT  ? 1
                                   : sdl == SDL_BUTTON_MIDDLE ? 2
                                                              : sdl - 1;
                QueueMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN,
                                 WindowToPixels(static_cast<float>(event.button.x),
                                                static_cast<float>(event.button.y)));
            }
            break;
        default:
            break;
    }
}

void InputSystem::QueueTouch(int64_t fingerId, TouchPhase phase, glm::vec2 position) {
    m_queue.push_back({Kind::Touch, fingerId, phase, false, position});
}

void InputSystem::QueueMouseMove(glm::vec2 position) {
    m_queue.push_back({Kind::MouseMove, 0, TouchPhase::Moved, false, position});
}

void InputSystem::QueueMouseButton(int button, bool down, glm::vec2 position) {
    m_queue.push_back({Kind::MouseButton, button, TouchPhase::Began, down, position});
}

void InputSystem::PollInput() {
    // Touches that ended last frame are gone; the rest hold still until they move.
    m_touches.erase(std::remove_if(m_touches.begin(), m_touches.end(),
                                   [](const Touch& t) {
                                       return t.phase == TouchPhase::Ended ||
                                              t.phase == TouchPhase::Canceled;
                                   }),
                    m_touches.end());
    for (Touch& touch : m_touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = glm::vec2(0.0f);
    }
    // These flags last one frame, while m_buttons carries over, so a held button stays held
    // without new events.
    std::fill(std::begin(m_buttonsDown), std::end(m_buttonsDown), false);
    std::fill(std::begin(m_buttonsUp), std::end(m_buttonsUp), false);
    // Listeners may queue more input; that waits for the next frame.
    const size_t count = m_queue.size();
    for (size_t i = 0; i < count; ++i) {
        // Copied, because a listener that queues input can make m_queue reallocate and leave a
        // reference dangling.
        const Queued event = m_queue[i];
        switch (event.kind) {
            case Kind::Touch:
                ApplyTouch(event);
                break;
            case Kind::MouseMove:
                m_mousePosition = event.position;
                break;
            case Kind::MouseButton:
                ApplyMouseButton(event);
                break;
        }
    }
    m_queue.erase(m_queue.begin(), m_queue.begin() + static_cast<std::ptrdiff_t>(count));
}

void InputSystem::ApplyTouch(const Queued& event) {
    // Ended touches stay listed until the next PollInput and are skipped here, so a finger that
    // lifts and lands again in one frame under the same id gets a second entry.
    auto it = std::find_if(m_touches.begin(), m_touches.end(), [&](const Touch& t) {
        return t.fingerId == event.id && t.phase != TouchPhase::Ended &&
               t.phase != TouchPhase::Canceled;
    });
    PointerEventData pointer{event.id, event.position, true};
    if (event.phase == TouchPhase::Began) {
        if (it == m_touches.end()) {
            // Counting fingers still down, not the size of m_touches, frees a slot as soon as one
            // lifts. Later events of a refused finger find no entry and are dropped below.
            const auto down = std::count_if(m_touches.begin(), m_touches.end(), [](const Touch& t) {
                return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
            });
            if (down >= kMaxTouches) {
                if (!m_toldTooManyTouches) {
                    m_toldTooManyTouches = true;
                    Log::Warning("More than {} fingers down at once: the others are ignored",
                                 kMaxTouches);
                }
                return;
            }
            m_touches.push_back(
                Touch{event.id, event.position, glm::vec2(0.0f), TouchPhase::Began});
        } else {
            it->position = event.position;
        }
        OnPointerDown.Invoke(pointer);
        return;
    }
    if (it == m_touches.end()) {
        return;  // a finger we never saw go down
    }
    // Deltas add up over the frame: from x 100, moves to 110 and then 125 leave 25, not 15.
    it->deltaPosition += event.position - it->position;
    it->position = event.position;
    if (event.phase == TouchPhase::Ended || event.phase == TouchPhase::Canceled) {
        it->phase = event.phase;
        OnPointerUp.Invoke(pointer);
    } else if (it->phase != TouchPhase::Began) {
        // Began outlasts moves in its first frame, so polling code still sees the start. An end
        // does replace it: down and up within one frame reads as Ended.
        it->phase = TouchPhase::Moved;
    }
}

void InputSystem::ApplyMouseButton(const Queued& event) {
    const int button = static_cast<int>(event.id);
    m_mousePosition = event.position;
    if (button < 0 || button >= kButtons) {
        return;
    }
    const size_t b = static_cast<size_t>(button);
    // A repeated press or release raises no event. A press and release in one frame both pass,
    // leaving both flags set and m_buttons false.
    if (m_buttons[b] == event.down) {
        return;
    }
    m_buttons[b] = event.down;
    (event.down ? m_buttonsDown : m_buttonsUp)[b] = true;
    // Buttons 0, 1 and 2 get ids -1, -2 and -3, apart from finger ids of 0 and up.
    PointerEventData pointer{-1 - event.id, event.position, false};
    (event.down ? OnPointerDown : OnPointerUp).Invoke(pointer);
}

// The reference points into m_touches, so don't keep it past the next PollInput, which may erase
// or add entries. Touches that ended this frame still take up an index.
const Touch& InputSystem::GetTouch(int index) const {
    if (index < 0 || index >= TouchCount()) {
        throw IndexOutOfRange("touch index out of range");
    }
    return m_touches[static_cast<size_t>(index)];
}

bool InputSystem::GetMouseButton(int button) const {
    return button >= 0 && button < kButtons && m_buttons[button];
}
bool InputSystem::GetMouseButtonDown(int button) const {
    return button >= 0 && button < kButtons && m_buttonsDown[button];
}
bool InputSystem::GetMouseButtonUp(int button) const {
    return button >= 0 && button < kButtons && m_buttonsUp[button];
}

namespace {
// Null when no world is current: the functions below then report no touches, a zero position and
// no buttons, and GetTouch throws as it would for an empty list.
InputSystem* Current() {
    World* world = World::Current();
    return world ? &InputSystem::Of(*world) : nullptr;
}
}  // namespace

int Input::TouchCount() {
    InputSystem* input = Current();
    return input ? input->TouchCount() : 0;
}
Touch Input::GetTouch(int index) {
    InputSystem* input = Current();
    if (!input) {
        throw IndexOutOfRange("touch index out of range");
    }
    return input->GetTouch(index);
}
glm::vec2 Input::MousePosition() {
    InputSystem* input = Current();
    return input ? input->MousePosition() : glm::vec2(0.0f);
}
bool Input::GetMouseButton(int button) {
    InputSystem* input = Current();
    return input && input->GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
    InputSystem* input = Current();
    return input && input->GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    InputSystem* input = Current();
    return input && input->GetMouseButtonUp(button);
}
float Input::ScreenDpi() {
    return Screen::CurrentDpi();
}

}  // namespace engine
