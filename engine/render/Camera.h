#pragma once
#include "engine/core/Component.h"
#include "engine/math/Ray.h"

#include <cstdint>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

// A perspective (or orthographic) camera. Screen space is in pixels with the origin at the
// bottom-left; the viewport is the whole target the renderer draws into.
class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in world units
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    int depth = 0;

    // Pixel size of what this camera draws into; the renderer keeps it up to date.
    glm::ivec2 PixelSize() const { return m_pixelSize; }
    void SetPixelSize(glm::ivec2 size);
    float Aspect() const;

    // World to view: x right, y up, looking down -z as OpenGL expects.
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;
    glm::mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }

    // Pixels, with z the distance in front of the camera along its forward axis.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const;

    // The enabled camera tagged "MainCamera" in the current world. With several (a loading
    // scene's and the game's while both are loaded), the highest depth wins, then the one
    // enabled last: a scene that has just come in shows its own view at once.
    static Camera* Main();
    // Whether this camera wins over another as the main camera (both tagged).
    bool OutranksAsMain(const Camera& other) const {
        return depth != other.depth ? depth > other.depth : m_enableOrder > other.m_enableOrder;
    }

    // The renderer keeps a list of enabled cameras, so it finds its camera without a search.
    void OnEnable() override;
    void OnDisable() override;

private:
    glm::ivec2 m_pixelSize{540, 960};
    uint64_t m_enableOrder = 0;
};

}  // namespace engine
