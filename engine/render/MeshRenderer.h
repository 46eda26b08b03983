#pragma once
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws a mesh at its object's transform.
//   auto& r = object.AddComponent<MeshRenderer>(Mesh::Primitive(PrimitiveType::Cube));
//   r.GetMaterial().SetColor("_BaseColor", {1, 0.5f, 0, 1});
class MeshRenderer : public Renderer {
public:
    MeshRenderer() : Renderer(RendererType::Mesh) {}
    explicit MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> material = nullptr)
        : Renderer(RendererType::Mesh), mesh(std::move(m)) {
        SetSharedMaterial(std::move(material));
    }

    std::shared_ptr<Mesh> mesh;

protected:
    const char* DefaultShaderName() const override { return "Lit"; }
};

}  // namespace engine
