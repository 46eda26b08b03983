#pragma once
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIRenderer.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include <memory>
#include <vector>

namespace engine {
struct PointerEventData;
}

namespace engine::ui {

class Canvas;

// The UI of a world: lays out every canvas, delivers pointer events, and draws the canvases
// over the world in RenderUI. Without a current GL context (headless) layout and events still
// run and nothing is drawn. Pointers come from the world's InputSystem (its pointer down/up
// events, and the positions of pressed fingers and the mouse for drags): the left mouse
// button and every finger. The screen size follows the Screen system unless set here.
//   auto& ui = world.GetSystem<engine::ui::UISystem>();
//   ui.SetScreenSize({1080, 1920});       // optional
//   ui.PointerDown(engine::ui::kMousePointerId, {540, 960});  // tools and tests
class UISystem : public WorldSystem {
public:
    explicit UISystem(World& world);
    ~UISystem() override;

    // Pixel size of the screen (the viewport the UI draws into); without a size set here, the
    // Screen system's drawable size.
    void SetScreenSize(glm::ivec2 pixels);
    void ClearScreenSize() { m_screenSizeSet = false; }
    glm::ivec2 ScreenSize() const;
    // Off: never touches GL, even when a context is current.
    void SetRenderingEnabled(bool enabled) { m_renderingEnabled = enabled; }
    bool RenderingEnabled() const { return m_renderingEnabled; }
    // On: a frame that draws nothing lays nothing out either; layout happens only when a
    // pointer event or a raycast needs it (or UpdateLayout is called). For runs nobody watches,
    // where the UI's rectangles would otherwise be recomputed every frame for no one. Off by
    // default: without drawing, RenderUI still lays out, so that rectangles follow every frame.
    void SetLayoutOnDemand(bool onDemand) { m_layoutOnDemand = onDemand; }
    bool LayoutOnDemand() const { return m_layoutOnDemand; }

    // Pointer input besides the input system's, in screen pixels (origin bottom-left);
    // delivered in the next PollInput, or at once by ProcessPointerEvents. pointerId:
    // kMousePointerId or a finger's id.
    void PointerDown(int64_t pointerId, glm::vec2 screen);
    void PointerMove(int64_t pointerId, glm::vec2 screen);
    void PointerUp(int64_t pointerId, glm::vec2 screen);
    void ProcessPointerEvents();
    bool IsPointerDown(int64_t pointerId) const;
    // Whether a UI element that catches pointers is at this screen point.
    bool IsPointerOverUI(glm::vec2 screen) { return Raycast(screen) != nullptr; }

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
        int64_t pointerId;
        glm::vec2 position;
    };
    struct PointerState {
        int64_t pointerId = 0;
        bool pressed = false;
        bool fromInput = false;  // pressed through the input system: drags follow it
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
    void LayoutChild(Transform& child, RectTransform* rect, const Rect& parentRect, float alpha,
                     bool interactable, bool blocks, int canvasIndex, bool collect);
    void Visit(RectTransform& rect, float alpha, bool interactable, bool blocks, int canvasIndex,
               bool collect);
    bool HitTest(const Graphic& graphic, const Canvas& canvas, glm::vec2 screen) const;
    Graphic* RaycastLaidOut(glm::vec2 screen) const;
    PointerState& State(int64_t pointerId);
    void Dispatch(const QueuedPointer& event);
    void OnInputPointer(const engine::PointerEventData& pointer, bool down);
    void FollowInputDrags();

    World& m_world;
    glm::ivec2 m_screenSize{1080, 1920};
    bool m_screenSizeSet = false;
    uint64_t m_downListener = 0;
    uint64_t m_upListener = 0;
    bool m_renderingEnabled = true;
    bool m_layoutOnDemand = false;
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
