#pragma once
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <glm/vec4.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// A shader with values for its named properties (_BaseColor, _EmissionColor, _TopColor,
// _BottomColor, textures, floats). Renderers share one material or own a copy of it.
//   auto material = Material::Create("Lit");
//   material->SetColor("_BaseColor", {1, 0, 0, 1});
class Material {
public:
    explicit Material(const Shader* shader);
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;

    // A material on the named shader; falls back to "Lit" (with a logged error) for an unknown
    // name.
    static std::shared_ptr<Material> Create(std::string_view shaderName);

    const Shader* GetShader() const { return m_shader; }
    // Keeps the values of properties the new shader also has; the rest take its defaults.
    void SetShader(const Shader* shader);

    void SetColor(int id, const glm::vec4& color);
    void SetColor(std::string_view name, const glm::vec4& color) {
        SetColor(Shader::PropertyNameToId(name), color);
    }
    // Transparent black for a property the material does not have.
    glm::vec4 GetColor(int id) const;
    glm::vec4 GetColor(std::string_view name) const {
        return GetColor(Shader::PropertyNameToId(name));
    }

    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value) {
        SetFloat(Shader::PropertyNameToId(name), value);
    }
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyNameToId(name)); }

    void SetTexture(int id, std::shared_ptr<Texture> texture);
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
        SetTexture(Shader::PropertyNameToId(name), std::move(texture));
    }
    // The texture set, or null when the property keeps the shader's default.
    std::shared_ptr<Texture> GetTexture(int id) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const {
        return GetTexture(Shader::PropertyNameToId(name));
    }

    // The shader declares the property, or a value was set for it.
    bool HasProperty(int id) const;
    bool HasProperty(std::string_view name) const {
        return HasProperty(Shader::PropertyNameToId(name));
    }

    // Shortcuts for _BaseColor.
    glm::vec4 Color() const { return GetColor(ShaderIds::BaseColor()); }
    void SetColor(const glm::vec4& color) { SetColor(ShaderIds::BaseColor(), color); }

    BlendMode Blend() const { return m_blend; }
    void SetBlend(BlendMode blend);

    std::string name;
    int renderQueue = 0;  // higher draws later among transparent draws at equal distance

    // Equal for materials that differ at most in their colours: the renderer draws those in one
    // batch, with the colours per instance.
    uint64_t StateHash() const;
    // Flat property storage, read by the graphics device.
    struct Value {
        int id;
        ShaderPropertyType type;
        glm::vec4 value;
        std::shared_ptr<Texture> texture;
    };
    const std::vector<Value>& Values() const { return m_values; }

private:
    Value* Find(int id);
    const Value* Find(int id) const;
    Value& FindOrAdd(int id, ShaderPropertyType type);

    const Shader* m_shader;
    BlendMode m_blend = BlendMode::Opaque;
    std::vector<Value> m_values;
    mutable uint64_t m_stateHash = 0;
    mutable bool m_stateDirty = true;
};

}  // namespace engine
