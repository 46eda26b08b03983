#pragma once
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <glm/vec4.hpp>

#include <memory>

namespace engine {

// A sprite drawn as a quad in the object's x-y plane, sized by its pixels per unit, tinted by
// `color`; alpha blended and sorted with the other transparent draws.
class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() : Renderer(RendererType::Sprite) {}
    explicit SpriteRenderer(std::shared_ptr<Sprite> s)
        : Renderer(RendererType::Sprite), sprite(std::move(s)) {}

    std::shared_ptr<Sprite> sprite;
    glm::vec4 color{1.0f};
    bool flipX = false;
    bool flipY = false;

    // The quad in object space; aNormal.xy carries the 0..1 position within the sprite.
    void BuildQuad(Vertex out[4]) const;

protected:
    const char* DefaultShaderName() const override { return "Sprites/Default"; }
};

}  // namespace engine
