#pragma once
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

#include <glm/vec2.hpp>

#include <cstdint>

namespace engine::ui {

// A pointer id of -1 is the left mouse button; others are finger ids.
constexpr int64_t kMousePointerId = -1;

// What every UI event hands its handlers; pointer events carry more.
struct BaseEventData {
    Handle<SceneObject> selectedObject;  // the object the event concerns, if any
};

struct PointerEventData : BaseEventData {
    int64_t pointerId = kMousePointerId;
    glm::vec2 position{0.0f};          // screen pixels, origin bottom-left
    glm::vec2 pressPosition{0.0f};     // where the press began
    glm::vec2 delta{0.0f};             // movement since the previous event of this pointer
    Handle<SceneObject> pointerPress;  // the object that took the press
    Handle<SceneObject> hitObject;     // the topmost catching graphic under the pointer
};

// Pointer notifications. The UI event system finds the topmost graphic that catches pointers
// under the pointer and delivers to the first object, from that graphic's object upwards, that
// has a component with the handler. Up goes to the object that took the down, wherever the
// pointer is by then; click follows when the pointer comes up over the same click handler.
//   class HoldArea : public engine::Component, public engine::ui::IPointerDownHandler,
//                    public engine::ui::IPointerUpHandler { ... };
//   object.AddComponent<engine::ui::Image>().SetAlpha(0);  // catches pointers, draws nothing
//   object.AddComponent<HoldArea>();
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

// Movement of a pointer that went down on this object, while it stays down.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};

}  // namespace engine::ui
