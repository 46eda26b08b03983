/*
 * Lays out the canvases of a world, turns the result into one vertex batch, and routes pointer
 * events to scene objects. UpdateLayout rebuilds the root canvas passes and walks their rectangle
 * trees parent first, filling a draw list and a raycast list; BuildBatches reads the first front
 * to back, hit testing reads the second back to front. List entries hold raw pointers and indices
 * into the passes, so the three belong to one layout and are rebuilt or cleared together. Pointer
 * events arrive from input listeners, which dispatch at once, or through a queue drained in
 * PollInput; a fresh layout precedes each of these dispatches.
 */
#include "engine/ui/UISystem.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/FontAtlas.h"

#include "engine/core/Screen.h"
#include "engine/input/Input.h"

#include <SDL.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

// The first object from `object` upwards with a live component implementing T.
template <class T>
SceneObject* FindHandler(SceneObject* object) {
    // The raycast hit is often a child, such as a label on a button, so the search climbs the
    // parents until one can handle the event. A null object gives null.
    for (Transform* t = object ? &object->GetTransform() : nullptr; t; t = t->Parent()) {
        SceneObject& candidate = t->GetSceneObject();
        for (const auto& component : candidate.Components()) {
            if (component->IsLive() && dynamic_cast<T*>(component.get())) {
                return &candidate;
            }
        }
    }
    return nullptr;
}

// Calls the live components of this one object that implement T; parents are not tried. Liveness
// is checked just before each call, so a component switched off by an earlier handler is skipped.
template <class T, class F>
void Send(SceneObject& object, F&& call) {
    // By index: a handler may add components.
    for (size_t i = 0; i < object.Components().size(); ++i) {
        Component* component = object.Components()[i].get();
        if (component->IsLive()) {
            if (T* handler = dynamic_cast<T*>(component)) {
                call(*handler);
            }
        }
    }
}

// A factor in [0, 1] as a fixed-point multiplier out of 256.
uint32_t Fixed8(float factor) {
    // The range is 0 to 256, not 255, so that 1.0 becomes 256 and Scale8 returns its input
    // unchanged. Factors below about 0.002 round to 0.
    const float clamped = factor < 0.0f ? 0.0f : (factor > 1.0f ? 1.0f : factor);
    return static_cast<uint32_t>(clamped * 256.0f + 0.5f);
}

// Adding 128 rounds to nearest before the shift: 255 at factor 0.5 (fixed 128) is 32640 + 128 =
// 32768, which gives 128. With fixed at most 256 the result fits a byte.
uint8_t Scale8(uint8_t value, uint32_t fixed) {
    return static_cast<uint8_t>((static_cast<uint32_t>(value) * fixed + 128) >> 8);
}

}  // namespace

UISystem::UISystem(World& world) : m_world(world) {
    // Room for a busy frame of fingers, so that pointer traffic does not allocate.
    m_queue.reserve(32);
    m_dispatching.reserve(32);
    m_pointers.reserve(10);
    // The listeners capture this, so their ids are kept for the destructor to remove them.
    InputSystem& input = InputSystem::Of(world);
    m_downListener = input.OnPointerDown.Add(
        [this](const engine::PointerEventData& pointer) { OnInputPointer(pointer, true); });
    m_upListener = input.OnPointerUp.Add(
        [this](const engine::PointerEventData& pointer) { OnInputPointer(pointer, false); });
}

UISystem::~UISystem() {
    // The input system may no longer be found when this system is destroyed, hence the lookup with
    // a null check.
    if (InputSystem* input = m_world.FindSystem<InputSystem>()) {
        input->OnPointerDown.Remove(m_downListener);
        input->OnPointerUp.Remove(m_upListener);
    }
}

void UISystem::SetScreenSize(glm::ivec2 pixels) {
    // At least one pixel each way: the overlay projection divides by the width and height.
    m_screenSize = glm::max(pixels, glm::ivec2(1));
    m_screenSizeSet = true;
}

glm::ivec2 UISystem::ScreenSize() const {
    if (m_screenSizeSet) {
        return m_screenSize;
    }
    const Screen* screen = m_world.FindSystem<Screen>();
    // Without a Screen system this falls back to the stored size: the last one set, even after
    // ClearScreenSize, or else the default.
    return screen ? glm::max(screen->Size(), glm::ivec2(1)) : m_screenSize;
}

void UISystem::AddCanvas(Canvas& canvas) {
    // Adding a canvas twice has no effect; a duplicate entry would be laid out and drawn twice.
    if (std::find(m_canvases.begin(), m_canvases.end(), &canvas) == m_canvases.end()) {
        m_canvases.push_back(&canvas);
    }
}

void UISystem::RemoveCanvas(Canvas& canvas) {
    m_canvases.erase(std::remove(m_canvases.begin(), m_canvases.end(), &canvas), m_canvases.end());
    // The last layout may still point into this canvas.
    m_passes.clear();
    // The items index into m_passes, so they cannot outlive it. Until the next UpdateLayout,
    // RaycastLaidOut finds nothing.
    m_drawItems.clear();
    m_raycastItems.clear();
}

// Rebuilds m_passes with root canvases alone, by insertion into an already ordered list.
void UISystem::SortCanvases() {
    m_passes.clear();
    for (Canvas* canvas : m_canvases) {
        bool nested = false;
        for (const Transform* t = canvas->GetTransform().Parent(); t && !nested; t = t->Parent()) {
            const auto* rect = t->GetSceneObject().GetComponent<RectTransform>();
            // A canvas below another one is reached by the walk from its root, as an ordinary
            // rectangle. A pass of its own would put its graphics in the lists twice.
            nested = rect && rect->m_canvas;
        }
        if (nested) {
            continue;
        }
        const bool world = canvas->renderMode == RenderMode::WorldSpace;
        // World canvases first, then screen canvases; by sorting order within each.
        auto before = [&](const CanvasPass& pass) {
            const bool passWorld = pass.canvas->renderMode == RenderMode::WorldSpace;
            if (passWorld != world) {
                return world;
            }
            // The strict comparison inserts a canvas after those with an equal order, so ties keep
            // the order of registration. With orders 0, 5, 5 a new 5 goes last and a new 3 goes
            // second.
            return canvas->drawOrder < pass.canvas->drawOrder;
        };
        auto at = std::find_if(m_passes.begin(), m_passes.end(), before);
        m_passes.insert(at, CanvasPass{canvas, glm::mat4(1.0f), world, true});
    }
}

void UISystem::UpdateLayout() {
    SortCanvases();
    m_drawItems.clear();
    m_raycastItems.clear();
    const glm::vec2 screen(ScreenSize());
    for (size_t i = 0; i < m_passes.size(); ++i) {
        CanvasPass& pass = m_passes[i];
        LayoutRoot(*pass.canvas, static_cast<int>(i), true);
        if (pass.world) {
            // A world canvas without a camera is still laid out, but BuildBatches skips its items
            // and HitTest rejects them.
            const Camera* camera = pass.canvas->DrawingCamera();
            pass.drawable = camera != nullptr;
            pass.viewProjection = camera ? camera->ViewProjectionMatrix() : glm::mat4(1.0f);
        } else {
            // Maps one world unit to one pixel with the origin at the bottom left: on a 1080 wide
            // screen x = 0, 540 and 1080 become -1, 0 and 1 in clip space.
            pass.viewProjection = glm::ortho(0.0f, screen.x, 0.0f, screen.y, -100000.0f, 100000.0f);
        }
    }
}

void UISystem::LayoutCanvas(Canvas& canvas) {
    // Refreshes the rectangles and transforms of one canvas. Index -1 and collect false leave the
    // draw and raycast lists as they were.
    LayoutRoot(canvas, -1, false);
}

void UISystem::LayoutRoot(Canvas& canvas, int canvasIndex, bool collect) {
    RectTransform& rect = canvas.GetRectTransform();
    Transform& transform = canvas.GetTransform();
    if (canvas.renderMode == RenderMode::Overlay) {
        const glm::vec2 screen(ScreenSize());
        const float scale = CanvasScaleFactor(screen, canvas.referenceResolution,
                                              canvas.widthOrHeightBlend, canvas.scaleMode);
        canvas.m_scaleFactor = scale;
        // The canvas is sized in its own units and scaled back to pixels by the transform. A
        // 1080x1920 screen at scale 0.5 gives a 2160x3840 canvas; with its pivot at the centre the
        // rectangle starts at (-1080, -1920) and the transform sits at (540, 960).
        const glm::vec2 size = screen / scale;
        rect.m_sizeBeyondAnchors = size;
        rect.m_rect = Rect{-rect.m_pivot * size, size};
        const glm::vec3 position(screen * rect.m_pivot, 0.0f);
        if (transform.Position() != position) {
            transform.SetPosition(position);
        }
        const glm::vec3 localScale(scale, scale, 1.0f);
        if (transform.LocalScale() != localScale) {
            transform.SetLocalScale(localScale);
        }
        if (transform.LocalRotation() != glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
            transform.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        }
    } else {
        canvas.m_scaleFactor = 1.0f;
        // A world canvas has no parent rectangle, so it is computed against one of zero size.
        rect.m_rect = rect.ComputeRect(glm::vec2(0.0f));
        if (canvas.faceCamera) {
            if (const Camera* camera = canvas.DrawingCamera()) {
                // The target lies along the camera's forward direction from the canvas, not at the
                // camera, so the canvas stays parallel to the view wherever it stands.
                transform.LookAt(transform.Position() + camera->GetTransform().Forward());
            }
        }
    }
    Visit(rect, 1.0f, true, true, canvasIndex, collect);
}

// Applies the rectangle's group, records its graphic, then descends. Recording before the children
// puts a parent behind them when drawn and after them when raycast.
void UISystem::Visit(RectTransform& rect, float alpha, bool interactable, bool blocks,
                     int canvasIndex, bool collect) {
    if (const CanvasGroup* group = rect.m_group) {
        if (group->ignoreParentGroups) {
            // Replaces what came from above instead of combining with it: inside a parent at 0.5,
            // a group at 0.5 gives 0.25 normally but 0.5 here.
            alpha = group->alpha;
            interactable = group->interactable;
            blocks = group->catchesPointers;
        } else {
            alpha *= group->alpha;
            interactable = interactable && group->interactable;
            blocks = blocks && group->catchesPointers;
        }
    }
    rect.m_groupsInteractable = interactable;
    if (collect && canvasIndex >= 0) {
        if (Graphic* graphic = rect.m_graphic) {
            // Alpha zero drops the graphic from drawing but not from raycasts, which depend on
            // blocks alone. The children are still visited, since a group below may ignore this
            // alpha.
            if (alpha > 0.0f) {
                m_drawItems.push_back({graphic, alpha, canvasIndex});
            }
            if (blocks && graphic->CatchesPointers()) {
                m_raycastItems.push_back(
                    {graphic, m_passes[static_cast<size_t>(canvasIndex)].canvas});
            }
        }
    }
    LayoutChildren(rect, alpha, interactable, blocks, canvasIndex, collect);
}

void UISystem::LayoutChildren(RectTransform& parent, float alpha, bool interactable, bool blocks,
                              int canvasIndex, bool collect) {
    const Rect parentRect = parent.m_rect;
    const std::vector<RectTransform::ChildLink>& children = parent.ChildRects();
    for (size_t i = 0; i < children.size(); ++i) {
        LayoutChild(*children[i].transform, children[i].rect, parentRect, alpha, interactable,
                    blocks, canvasIndex, collect);
    }
}

void UISystem::LayoutChild(Transform& child, RectTransform* rect, const Rect& parentRect,
                           float alpha, bool interactable, bool blocks, int canvasIndex,
                           bool collect) {
    SceneObject& object = child.GetSceneObject();
    // Skips the whole subtree, which keeps the rectangles of its last layout and adds nothing to
    // the lists.
    if (!object.ActiveItself() || object.IsDestroyed()) {
        return;
    }
    if (!rect) {
        // A plain object inside a canvas passes its parent's rectangle on to its children.
        const std::vector<Transform*>& grandchildren = child.Children();
        for (size_t i = 0; i < grandchildren.size(); ++i) {
            Transform& grandchild = *grandchildren[i];
            LayoutChild(grandchild, grandchild.GetSceneObject().GetComponent<RectTransform>(),
                        parentRect, alpha, interactable, blocks, canvasIndex, collect);
        }
        return;
    }
    Rect own = rect->ComputeRect(parentRect.size);
    if (ContentSizeFitter* fitter = rect->m_fitter) {
        const glm::vec2 content = fitter->ContentSize();
        // Fitting is repeated only when the fitter is marked dirty, the rectangle's size differs
        // from the last fitted one, or the content has changed size.
        if (fitter->m_dirty || own.size != fitter->m_lastRectSize ||
            content != fitter->m_lastContent) {
            // Stored before the callback so that anything reading the rectangle there sees this
            // layout's size. The callback may resize the element, so the rectangle is computed
            // again afterwards.
            rect->m_rect = own;
            fitter->OnRectTransformDimensionsChange();
            own = rect->ComputeRect(parentRect.size);
            // The size after fitting is remembered, so a settled element compares equal in the
            // next layout and is not fitted again.
            fitter->m_lastRectSize = own.size;
            fitter->m_lastContent = content;
            fitter->m_dirty = false;
        }
    }
    rect->m_rect = own;
    const glm::vec2 position = rect->ComputeLocalPosition(parentRect);
    const glm::vec3& current = child.LocalPosition();
    // Layout owns x and y; z is kept as set by others.
    if (current.x != position.x || current.y != position.y) {
        child.SetLocalPosition({position.x, position.y, current.z});
    }
    Visit(*rect, alpha, interactable, blocks, canvasIndex, collect);
}

// Transforms visible meshes to world space and appends them in draw order, merging neighbours that
// share a texture and a canvas.
void UISystem::BuildBatches() {
    m_vertices.clear();
    m_commands.clear();
    m_commandCanvas.clear();
    const UITexture* atlas = &FontAtlas::Shared().Texture();
    for (const DrawItem& item : m_drawItems) {
        const CanvasPass& pass = m_passes[static_cast<size_t>(item.canvasIndex)];
        if (!pass.drawable) {
            continue;
        }
        Graphic& graphic = *item.graphic;
        const std::vector<UIVertex>& mesh = graphic.GetMesh();
        const float alpha = item.alpha * graphic.Tint().a;
        // Tests the rounded alpha, so graphics too faint to change a pixel's 8-bit alpha factor
        // from 0 add no vertices.
        if (mesh.empty() || !graphic.MeshVisible() || Fixed8(alpha) == 0) {
            continue;
        }
        const UITexture* texture = graphic.MainTexture();
        if (!texture) {
            texture = atlas;
        }
        // Only adjacent items merge, because reordering would change what covers what: textures A,
        // A, B, A on one canvas give three commands. A change of canvas also starts a new one, as
        // the matrix and depth test belong to the pass. The empty check must come first, as it
        // guards both back() calls.
        if (m_commands.empty() || m_commands.back().texture != texture ||
            m_commandCanvas.back() != item.canvasIndex) {
            m_commands.push_back({texture, pass.viewProjection, pass.world,
                                  static_cast<uint32_t>(m_vertices.size()), 0});
            m_commandCanvas.push_back(item.canvasIndex);
        }
        // Meshes are flat (z = 0 in their own space), so only the x, y and translation columns
        // of the matrix matter.
        const glm::mat4& m = graphic.GetTransform().LocalToWorldMatrix();
        const glm::vec3 ax(m[0]);
        const glm::vec3 ay(m[1]);
        const glm::vec3 origin(m[3]);
        const glm::vec4& tint = graphic.Tint();
        // An untinted opaque graphic keeps its mesh colours and skips the per-channel scaling.
        const bool plain = alpha == 1.0f && tint.r == 1.0f && tint.g == 1.0f && tint.b == 1.0f;
        const uint32_t r = Fixed8(tint.r);
        const uint32_t g = Fixed8(tint.g);
        const uint32_t b = Fixed8(tint.b);
        const uint32_t a = Fixed8(alpha);
        const size_t base = m_vertices.size();
        m_vertices.resize(base + mesh.size());
        // Taken after the resize, which may move the buffer.
        UIVertex* out = m_vertices.data() + base;
        for (const UIVertex& source : mesh) {
            *out = source;
            // With an unrotated scale of 2 and origin (100, 50), mesh point (10, 5) lands at (120,
            // 60).
            out->position = origin + ax * source.position.x + ay * source.position.y;
            if (!plain) {
                out->color = {Scale8(source.color.r, r), Scale8(source.color.g, g),
                              Scale8(source.color.b, b), Scale8(source.color.a, a)};
            }
            ++out;
        }
        m_commands.back().count += static_cast<uint32_t>(mesh.size());
    }
}

void UISystem::RenderUI() {
    // Reset first, so that each early return below reports no draw calls.
    m_lastDrawCalls = 0;
    const bool drawing = m_renderingEnabled && SDL_GL_GetCurrentContext();
    if (!drawing && m_layoutOnDemand) {
        return;
    }
    UpdateLayout();
    // Headless runs lay out (pointer events need it) but build no vertices nobody draws.
    if (!drawing) {
        return;
    }
    BuildBatches();
    if (m_vertices.empty()) {
        return;
    }
    if (!m_renderer) {
        // Made on the first frame with something to draw, when a GL context is known to be
        // current, as the renderer needs one.
        m_renderer = std::make_unique<UIRenderer>();
    }
    m_lastDrawCalls = m_renderer->Draw(m_vertices, m_commands, ScreenSize());
}

// ---- Pointer events ----

bool UISystem::HitTest(const Graphic& graphic, const Canvas& canvas, glm::vec2 screen) const {
    const Transform& transform = graphic.GetTransform();
    const glm::mat4& matrix = transform.LocalToWorldMatrix();
    // A matrix without volume has no inverse. The determinant is the product of the scales on the
    // three axes, so zero depth alone also rejects the hit; a uniform scale of 0.01 gives 1e-6 and
    // passes.
    if (std::abs(glm::determinant(matrix)) < 1e-12f) {
        return false;  // scaled to nothing
    }
    const glm::mat4 inverse = glm::inverse(matrix);
    // For an overlay canvas the screen point already is a world point, because its projection maps
    // units to pixels one to one.
    glm::vec3 world(screen, 0.0f);
    if (canvas.renderMode == RenderMode::WorldSpace) {
        const Camera* camera = canvas.DrawingCamera();
        if (!camera) {
            return false;
        }
        const Ray ray = camera->ScreenPointToRay(screen);
        const glm::vec3 origin(matrix[3]);
        const glm::vec3 normal = glm::normalize(glm::vec3(matrix[2]));
        const float denominator = glm::dot(ray.direction, normal);
        // The ray runs along the canvas plane and never meets it at a single point; dividing would
        // blow up.
        if (std::abs(denominator) < 1e-6f) {
            return false;
        }
        // Distance along the ray to the plane through the graphic's origin. A ray from z = -10
        // towards +z meets a plane at z = 0 after 10 units. Flipping the normal changes both
        // signs, so either face can be hit; a negative result lies behind the ray's start.
        const float distance = glm::dot(origin - ray.origin, normal) / denominator;
        if (distance < 0.0f) {
            return false;
        }
        world = ray.GetPoint(distance);
    }
    const glm::vec2 local(inverse * glm::vec4(world, 1.0f));
    // Cast away const: GetRectTransform only caches the handle.
    const Rect& rect = const_cast<Graphic&>(graphic).GetRectTransform().GetRect();
    return rect.Contains(local);
}

Graphic* UISystem::RaycastLaidOut(glm::vec2 screen) const {
    // Last drawn is topmost, so the search runs backwards, which also puts overlay canvases before
    // world ones. The decrement inside the test keeps the unsigned index valid, even for an empty
    // list.
    for (size_t i = m_raycastItems.size(); i-- > 0;) {
        const RaycastItem& item = m_raycastItems[i];
        if (HitTest(*item.graphic, *item.canvas, screen)) {
            return item.graphic;
        }
    }
    return nullptr;
}

Graphic* UISystem::Raycast(glm::vec2 screen) {
    UpdateLayout();
    return RaycastLaidOut(screen);
}

void UISystem::PointerDown(int64_t pointerId, glm::vec2 screen) {
    m_queue.push_back({QueuedPointer::Kind::Down, pointerId, screen});
}

void UISystem::PointerMove(int64_t pointerId, glm::vec2 screen) {
    m_queue.push_back({QueuedPointer::Kind::Move, pointerId, screen});
}

void UISystem::PointerUp(int64_t pointerId, glm::vec2 screen) {
    m_queue.push_back({QueuedPointer::Kind::Up, pointerId, screen});
}

bool UISystem::IsPointerDown(int64_t pointerId) const {
    for (const PointerState& state : m_pointers) {
        if (state.pointerId == pointerId) {
            return state.pressed;
        }
    }
    return false;
}

// Finds the pointer's entry or adds one. Entries stay after release with pressed false, so a
// returning id reuses its own.
UISystem::PointerState& UISystem::State(int64_t pointerId) {
    for (PointerState& state : m_pointers) {
        if (state.pointerId == pointerId) {
            return state;
        }
    }
    m_pointers.emplace_back();
    m_pointers.back().pointerId = pointerId;
    return m_pointers.back();
}

void UISystem::PollInput() {
    // Queued events go first, so drags are then followed for the pointers still pressed.
    ProcessPointerEvents();
    FollowInputDrags();
}

void UISystem::OnInputPointer(const engine::PointerEventData& pointer, bool down) {
    // The left mouse button and fingers; other buttons do not press UI.
    if (!pointer.isTouch && pointer.pointerId != kMousePointerId) {
        return;
    }
    UpdateLayout();
    Dispatch({down ? QueuedPointer::Kind::Down : QueuedPointer::Kind::Up, pointer.pointerId,
              pointer.position});
    if (down) {
        // Set after Dispatch, because a repeated down first runs an up for the old press, and that
        // clears the flag. Pointers pressed through the queue never get it, so FollowInputDrags
        // leaves them to their queued moves.
        State(pointer.pointerId).fromInput = true;
    }
}

void UISystem::FollowInputDrags() {
    const InputSystem* input = m_world.FindSystem<InputSystem>();
    if (!input) {
        return;
    }
    // By index, since handlers run inside the loop and may add pointers.
    for (size_t i = 0; i < m_pointers.size(); ++i) {
        if (!m_pointers[i].pressed || !m_pointers[i].fromInput) {
            continue;
        }
        const int64_t id = m_pointers[i].pointerId;
        // A finger missing from the touch list keeps this position and so sends no move.
        glm::vec2 position = m_pointers[i].lastPosition;
        if (id == kMousePointerId) {
            position = input->MousePosition();
        } else {
            for (int t = 0; t < input->TouchCount(); ++t) {
                if (input->GetTouch(t).fingerId == id) {
                    position = input->GetTouch(t).position;
                }
            }
        }
        if (position != m_pointers[i].lastPosition) {
            UpdateLayout();
            Dispatch({QueuedPointer::Kind::Move, id, position});
        }
    }
}

void UISystem::ProcessPointerEvents() {
    if (m_queue.empty()) {
        return;
    }
    // Handlers may queue more events; those wait for the next round.
    m_dispatching.swap(m_queue);
    for (const QueuedPointer& event : m_dispatching) {
        // Repeated for each event, because the handlers of the previous one may have moved, hidden
        // or removed what the lists point to.
        UpdateLayout();
        Dispatch(event);
    }
    m_dispatching.clear();
}

// Delivers one event against the current lists, so the caller must have run UpdateLayout. A press
// captures its targets, and the moves and release that follow go to them wherever the pointer is
// by then.
void UISystem::Dispatch(const QueuedPointer& event) {
    PointerState& state = State(event.pointerId);
    Graphic* hit = RaycastLaidOut(event.position);
    SceneObject* hitObject = hit ? &hit->GetSceneObject() : nullptr;

    PointerEventData data;
    data.pointerId = event.pointerId;
    data.position = event.position;
    data.pressPosition = state.pressPosition;
    // Must be read before lastPosition is overwritten below: from (100, 200) to (103, 198) the
    // delta is (3, -2).
    data.delta = event.position - state.lastPosition;
    data.hitObject = hitObject;
    state.lastPosition = event.position;

    switch (event.kind) {
        case QueuedPointer::Kind::Down: {
            if (state.pressed) {
                // A second down without an up: finish the first press where it is.
                Dispatch({QueuedPointer::Kind::Up, event.pointerId, event.position});
            }
            // The press is recorded before any handler runs, so IsPointerDown already answers true
            // inside OnPointerDown.
            state.pressed = true;
            state.pressPosition = event.position;
            data.pressPosition = event.position;
            data.delta = glm::vec2(0.0f);
            SceneObject* down = FindHandler<IPointerDownHandler>(hitObject);
            SceneObject* click = FindHandler<IPointerClickHandler>(hitObject);
            // An object with only a click handler counts as pressed too, so its up handlers, if it
            // has them, hear the release.
            state.press = down ? down : click;
            state.click = click;
            // Looked up separately from the press, so a button inside a draggable parent can take
            // the click while the parent takes the drag.
            state.drag = FindHandler<IDragHandler>(hitObject);
            data.pointerPress = state.press;
            if (down) {
                Send<IPointerDownHandler>(*down,
                                          [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
            }
            break;
        }
        case QueuedPointer::Kind::Move: {
            if (!state.pressed) {
                break;
            }
            data.pointerPress = state.press;
            // Resolved again on each move; when the handle gives null the move is dropped.
            if (SceneObject* drag = state.drag.Get()) {
                Send<IDragHandler>(*drag, [&](IDragHandler& h) { h.OnDrag(data); });
            }
            break;
        }
        case QueuedPointer::Kind::Up: {
            if (!state.pressed) {
                break;
            }
            state.pressed = false;
            data.pointerPress = state.press;
            // Copied so that the click test does not depend on what OnPointerUp handlers do to
            // this pointer's state.
            const Handle<SceneObject> click = state.click;
            if (SceneObject* press = state.press.Get()) {
                Send<IPointerUpHandler>(*press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            }
            // Searched after the up handlers, so a component they switched off gets no click.
            // Releasing on a button's label climbs to the same button and clicks; releasing on
            // another button does not. Leaving and coming back before release still clicks.
            SceneObject* clickNow = FindHandler<IPointerClickHandler>(hitObject);
            if (click.Get() && click.Get() == clickNow) {
                Send<IPointerClickHandler>(
                    *clickNow, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
            }
            // Ends the capture, so nothing from this press carries over into the next one.
            state.press = nullptr;
            state.click = nullptr;
            state.drag = nullptr;
            state.fromInput = false;
            break;
        }
    }
}

}  // namespace engine::ui
