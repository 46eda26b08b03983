#pragma once
#include <glm/vec4.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// How the renderer feeds a shader: instanced meshes, CPU-built geometry (sprites, trails),
// particle billboards, or a full-screen background.
enum class ShaderKind { Mesh, Dynamic, Particles, Sky };

enum class BlendMode { Opaque, Alpha, Additive };

enum class ShaderPropertyType { Color, Float, Texture };

struct ShaderProperty {
    std::string name;
    ShaderPropertyType type = ShaderPropertyType::Color;
    glm::vec4 defaultValue{1.0f};          // colours; floats use x
    std::string defaultTexture = "white";  // "white" or "particle"
    int id = -1;                           // filled in on registration
};

// A shader as written: GLSL ES 3.00 bodies without the #version line, which the graphics
// device prepends for the context it runs on (desktop 3.3 core or ES 3.0).
struct ShaderDefinition {
    std::string name;
    ShaderKind kind = ShaderKind::Mesh;
    BlendMode blend = BlendMode::Opaque;
    std::string vertexSource;
    std::string fragmentSource;
    std::vector<ShaderProperty> properties;
};

// Shaders by name, and shader property ids by name. The built-in set:
//   "Lit"                      lit colour (_BaseColor, _EmissionColor, _BaseMap), fog
//   "Unlit"                    flat colour (_BaseColor, _BaseMap), fog
//   "Sky/Gradient"             background from _BottomColor at the horizon to _TopColor above
//   "Particles"                billboards (_BaseColor, _BaseMap), alpha blended
//   "Particles/Additive"       the same, added
//   "Sprites/Default"          sprites (_BaseColor tint, _BaseMap)
//   "Shader Graphs/Gradient"   sprites shaded from _BottomColor to _TopColor
//   "Trail"                    trails (_BaseColor, _BaseMap), alpha blended
class Shader {
public:
    // Null when there is no shader of that name.
    static const Shader* Find(std::string_view name);
    // Adds a shader, or replaces the definition of one of the same name (pointers stay valid).
    static const Shader* Register(ShaderDefinition definition);
    static int PropertyNameToId(std::string_view name);
    static const std::string& PropertyName(int id);

    const std::string& Name() const { return m_definition.name; }
    ShaderKind Kind() const { return m_definition.kind; }
    BlendMode Blend() const { return m_definition.blend; }
    const std::string& VertexSource() const { return m_definition.vertexSource; }
    const std::string& FragmentSource() const { return m_definition.fragmentSource; }
    const std::vector<ShaderProperty>& Properties() const { return m_definition.properties; }
    const ShaderProperty* FindProperty(int id) const;
    bool HasProperty(int id) const { return FindProperty(id) != nullptr; }
    // Position in the registry: a small stable number for sorting and program caches.
    int Index() const { return m_index; }
    // Bumped when the definition is replaced, so compiled programs are rebuilt.
    int Revision() const { return m_revision; }
    // The fragment shader reads _BaseMap through BASE_MAP(uv), which the graphics device can
    // compile as plain white (WHITE_BASE_MAP defined) for materials without a texture: a
    // texture fetch per pixel saved on a software rasteriser.
    bool SupportsWhiteBaseMap() const { return m_whiteBaseMap; }

    explicit Shader(ShaderDefinition definition, int index);

private:
    ShaderDefinition m_definition;
    int m_index;
    int m_revision = 0;
    bool m_whiteBaseMap = false;
};

// Well-known property ids.
namespace ShaderIds {
int BaseColor();
int EmissionColor();
int BaseMap();
int TopColor();
int BottomColor();
int Exponent();
}  // namespace ShaderIds

}  // namespace engine
