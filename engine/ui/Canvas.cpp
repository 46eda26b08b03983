/*
 * Works out the scale of a screen canvas, converts points between screen pixels and the canvas
 * plane, and keeps the canvas registered with UISystem while it is enabled. OnEnable also links
 * the rectangle back to this canvas, and OnDisable undoes both. The rectangle is cached by
 * GetRectTransform, so Size reads zero until that has run.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

float CanvasScaleFactor(glm::vec2 screenSize, glm::vec2 referenceResolution, float match) {
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f || referenceResolution.x <= 0.0f ||
        referenceResolution.y <= 0.0f) {
        return 1.0f;
    }
    // Blend in log space, so that halfway between "fit width" and "fit height" is fair to both.
    const float logWidth = std::log2(screenSize.x / referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution.y);
    const float t = match < 0.0f ? 0.0f : (match > 1.0f ? 1.0f : match);
    // With a 1080x1920 reference on a 2160x1920 screen the logs are 1 and 0; at match 0.5 the
    // exponent is 0.5 and the scale about 1.41, where averaging the ratios 2 and 1 would give 1.5.
    return std::exp2(logWidth + (logHeight - logWidth) * t);
}

float CanvasScaleFactor(glm::vec2 screenSize, glm::vec2 referenceResolution, float match,
                        ScaleMode mode) {
    if (mode == ScaleMode::WidthOrHeightBlend) {
        return CanvasScaleFactor(screenSize, referenceResolution, match);
    }
    // Orientation drops out: a 1080x1920 reference gives scale 1 on both a 1080x2400 and a
    // 2400x1080 screen. The match value plays no part in this mode.
    const float screenShort = std::min(screenSize.x, screenSize.y);
    const float referenceShort = std::min(referenceResolution.x, referenceResolution.y);
    if (screenShort <= 0.0f || referenceShort <= 0.0f) {
        return 1.0f;
    }
    return screenShort / referenceShort;
}

RectTransform& Canvas::GetRectTransform() {
    if (!m_rect) {
        m_rect = &EnsureRectTransform(GetSceneObject());
    }
    return *m_rect;
}

glm::vec2 Canvas::Size() const {
    return m_rect ? m_rect->GetRect().size : glm::vec2(0.0f);
}

Camera* Canvas::DrawingCamera() const {
    if (Camera* own = camera.Get()) {
        return own;
    }
    return Camera::Main();
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 screen) const {
    const Transform& transform = GetTransform();
    if (renderMode == RenderMode::Overlay) {
        return glm::vec2(transform.InverseTransformPoint({screen.x, screen.y, 0.0f}));
    }
    const Camera* camera = DrawingCamera();
    if (!camera) {
        return glm::vec2(0.0f);
    }
    const Ray ray = camera->ScreenPointToRay(screen);
    const glm::vec3 origin = transform.Position();
    const glm::vec3 normal = transform.Forward();
    const float denominator = glm::dot(ray.direction, normal);
    // A ray almost parallel to the canvas plane has no usable hit, and the division below would
    // blow up, so the result falls back to (0, 0).
    if (std::abs(denominator) < 1e-6f) {
        return glm::vec2(0.0f);
    }
    const float distance = glm::dot(origin - ray.origin, normal) / denominator;
    return glm::vec2(transform.InverseTransformPoint(ray.GetPoint(distance)));
}

glm::vec2 Canvas::CanvasToScreen(glm::vec2 canvasPoint) const {
    const glm::vec3 world = GetTransform().TransformPoint({canvasPoint.x, canvasPoint.y, 0.0f});
    if (renderMode == RenderMode::Overlay) {
        return glm::vec2(world);
    }
    const Camera* camera = DrawingCamera();
    return camera ? glm::vec2(camera->WorldToScreenPoint(world)) : glm::vec2(0.0f);
}

void Canvas::Awake() {
    GetRectTransform();
}

void Canvas::OnEnable() {
    GetRectTransform().m_canvas = this;
    GetWorld().GetSystem<UISystem>().AddCanvas(*this);
}

void Canvas::OnDisable() {
    // Clears the link only while it is still this canvas's own, so that one set by another canvas
    // survives.
    if (m_rect && m_rect->m_canvas == this) {
        m_rect->m_canvas = nullptr;
    }
    if (auto* system = GetWorld().FindSystem<UISystem>()) {
        system->RemoveCanvas(*this);
    }
}

}  // namespace engine::ui
