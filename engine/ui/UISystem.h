#pragma once
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIRenderer.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include <memory>
#include <vector>

union SDL_Event;

namespace engine::ui {

class Canvas;

// The UI of a world: lays out every canvas, delivers pointer events, and draws the canvases
// over the world in RenderUI. Without a current GL context (headless) layout and events still
// run and nothing is drawn.
//   auto& ui = world.GetSystem<engine::ui::UISystem>();
//   ui.SetScreenSize({1080, 1920});
//   ui.HandleEvent(sdlEvent);           // or PointerDown / PointerMove / PointerUp
class UISystem : public WorldSystem {
public:
    explicit UISystem(World& world);
    ~UISystem() override;

    // Pixel size of the screen (the viewport the UI draws into).
    void SetScreenSize(glm::ivec2 pixels);
    glm::ivec2 ScreenSize() const { return m_screenSize; }
    // Off: never touches GL, even when a context is current.
    void SetRenderingEnabled(bool enabled) { m_renderingEnabled = enabled; }
    bool RenderingEnabled() const { return m_renderingEnabled; }

    // Pointer input in screen pixels (origin bottom-left); delivered in the next PollInput, or
    // at once by ProcessPointerEvents. pointerId: kMousePointerId or a finger's index.
    void PointerDown(int pointerId, glm::vec2 screen);
    void PointerMove(int pointerId, glm::vec2 screen);
    void PointerUp(int pointerId, glm::vec2 screen);
    // Turns SDL mouse (left button) and finger events into pointer events; true when a press
    // landed on a UI element that catches pointers.
    bool HandleEvent(const SDL_Event& event);
    void ProcessPointerEvents();
    bool IsPointerDown(int pointerId) const;

    // The topmost graphic that catches pointers at a screen point, or null.
    Graphic* Raycast(glm::vec2 screen);

    // Layout of all canvases (also run by RenderUI and before pointer events).
    void UpdateLayout();
    void LayoutCanvas(Canvas& canvas);
    // Builds the vertex batch of the last layout (run by RenderUI; public for tools and
    // benchmarks). Draw calls are runs of one texture on one canvas.
    void BuildBatches();
    size_t BatchVertexCount() const { return m_vertices.size(); }
    size_t BatchDrawCallCount() const { return m_commands.size(); }
    // Draw calls issued by the last RenderUI (0 when nothing was drawn).
    size_t LastDrawCalls() const { return m_lastDrawCalls; }

    void PollInput() override;
    void RenderUI() override;

private:
    friend class Canvas;
    struct DrawItem {
        Graphic* graphic;
        float alpha;
        int canvasIndex;
    };
    struct RaycastItem {
        Graphic* graphic;
        Canvas* canvas;
    };
    struct CanvasPass {
        Canvas* canvas;
        glm::mat4 viewProjection;
        bool world;
        bool drawable;
    };
    struct QueuedPointer {
        enum class Kind { Down, Move, Up } kind;
        int pointerId;
        glm::vec2 position;
    };
    struct PointerState {
        int pointerId = 0;
        bool pressed = false;
        glm::vec2 pressPosition{0.0f};
        glm::vec2 lastPosition{0.0f};
        Handle<SceneObject> press;
        Handle<SceneObject> click;
        Handle<SceneObject> drag;
    };

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    void SortCanvases();
    void LayoutRoot(Canvas& canvas, int canvasIndex, bool collect);
    void LayoutChildren(RectTransform& parent, float alpha, bool interactable, bool blocks,
                        int canvasIndex, bool collect);
    void Visit(RectTransform& rect, float alpha, bool interactable, bool blocks, int canvasIndex,
               bool collect);
    bool HitTest(const Graphic& graphic, const Canvas& canvas, glm::vec2 screen) const;
    Graphic* RaycastLaidOut(glm::vec2 screen) const;
    PointerState& State(int pointerId);
    void Dispatch(const QueuedPointer& event);

    World& m_world;
    glm::ivec2 m_screenSize{1080, 1920};
    bool m_renderingEnabled = true;
    std::vector<Canvas*> m_canvases;          // registered, enabled
    std::vector<CanvasPass> m_passes;         // root canvases in draw order, at the last layout
    std::vector<DrawItem> m_drawItems;        // in draw order
    std::vector<RaycastItem> m_raycastItems;  // in draw order
    std::vector<UIVertex> m_vertices;
    std::vector<UIDrawCommand> m_commands;
    std::vector<int> m_commandCanvas;
    std::vector<QueuedPointer> m_queue;
    std::vector<QueuedPointer> m_dispatching;
    std::vector<PointerState> m_pointers;
    std::unique_ptr<UIRenderer> m_renderer;
    size_t m_lastDrawCalls = 0;
};

}  // namespace engine::ui
