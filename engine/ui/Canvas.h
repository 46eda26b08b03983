#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

#include <glm/vec2.hpp>

namespace engine::ui {

enum class RenderMode {
    Overlay,     // over the whole screen, scaled to the reference resolution
    WorldSpace,  // a rectangle in the world, drawn through a camera
};

// How a screen canvas scales with the screen.
enum class ScaleMode {
    WidthOrHeightBlend,  // blend between fitting the width and the height (widthOrHeightBlend)
    ShortSide,           // the screen's short side to the reference's: the same on every phone
};

// The root of a UI tree. A screen canvas covers the screen and is scaled so that its
// reference resolution fits the screen (blending between fitting the width and the height by
// widthOrHeightBlend, 0 = width, 1 = height); its transform is kept at the screen's centre
// with that scale, so element transforms read in screen pixels. A world canvas keeps its own
// transform and rectangle size (canvas units are world units times the transform's scale).
//   auto& canvas = world.CreateObject("Canvas").AddComponent<engine::ui::Canvas>();
//   auto& label = world.CreateObject("Label", &canvas.GetTransform()).AddComponent<Text>();
class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::Overlay;
    int drawOrder = 0;  // higher draws later and catches pointers first
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    float widthOrHeightBlend = 0.5f;
    // ShortSide: the screen's short side shows the reference's short side, in portrait and in
    // landscape alike, so that labels keep their size on tall phones and none is cut.
    ScaleMode scaleMode = ScaleMode::WidthOrHeightBlend;
    // World canvases: the camera that draws them (the main camera when none).
    Handle<Camera> camera;
    // World canvases: turn every frame so the canvas faces the way the camera looks.
    bool faceCamera = false;

    RectTransform& GetRectTransform();
    // Screen pixels per canvas unit at the last layout (screen canvases).
    float ScaleFactor() const { return m_scaleFactor; }
    // Size of the canvas rectangle in canvas units at the last layout.
    glm::vec2 Size() const;
    // Screen pixels (origin bottom-left) to the canvas rectangle's space and back; for world
    // canvases through the camera, onto the canvas plane.
    glm::vec2 ScreenToCanvas(glm::vec2 screen) const;
    glm::vec2 CanvasToScreen(glm::vec2 canvasPoint) const;
    Camera* DrawingCamera() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UISystem;
    Handle<RectTransform> m_rect;
    float m_scaleFactor = 1.0f;
};

// The scale a screen canvas gets for a screen size.
float CanvasScaleFactor(glm::vec2 screenSize, glm::vec2 referenceResolution, float match);
float CanvasScaleFactor(glm::vec2 screenSize, glm::vec2 referenceResolution, float match,
                        ScaleMode mode);

}  // namespace engine::ui
