/*
 * Keeps a material's values in a flat list searched by property id, and condenses what a batch
 * shares into one hash. Setters find or add an entry and may mark the cached hash stale; StateHash
 * then recomputes it on the next request. Changing the shader rebuilds the list around the new
 * shader's properties and carries matching values over.
 */
#include "engine/render/Material.h"

#include "engine/core/Log.h"

#include <cstring>

namespace engine {

namespace {
// Colours that travel with each instance of a mesh batch instead of splitting the batch.
bool IsInstanceColor(int id) {
    return id == ShaderIds::BaseColor() || id == ShaderIds::EmissionColor();
}
}  // namespace

// A null shader means "Lit". If that is not found either, SetShader returns early and m_shader
// stays null, which is why HasProperty and StateHash test it.
Material::Material(const Shader* shader) : m_shader(nullptr) {
    SetShader(shader ? shader : Shader::Find("Lit"));
}

std::shared_ptr<Material> Material::Create(std::string_view shaderName) {
    const Shader* shader = Shader::Find(shaderName);
    if (!shader) {
        Log::Error("Shader not found: {}", shaderName);
    }
    return std::make_shared<Material>(shader);
}

// Null changes nothing. Otherwise the blend mode becomes the shader's own, so an earlier SetBlend
// has to be repeated afterwards.
void Material::SetShader(const Shader* shader) {
    if (!shader) {
        return;
    }
    m_shader = shader;
    m_blend = shader->Blend();
    std::vector<Value> values;
    for (const ShaderProperty& property : shader->Properties()) {
        Value value{property.id, property.type, property.defaultValue, nullptr};
        // Find still searches the old list here, so m_values must not be replaced before both
        // loops are done. An old value of another type gives way to the default.
        if (const Value* old = Find(property.id); old && old->type == property.type) {
            value.value = old->value;
            value.texture = old->texture;
        }
        values.push_back(std::move(value));
    }
    // Values set for properties this shader lacks stay, so switching back keeps them.
    for (Value& old : m_values) {
        if (!shader->HasProperty(old.id)) {
            values.push_back(std::move(old));
        }
    }
    m_values = std::move(values);
    m_stateDirty = true;
}

Material::Value* Material::Find(int id) {
    for (Value& value : m_values) {
        if (value.id == id) {
            return &value;
        }
    }
    return nullptr;
}

const Material::Value* Material::Find(int id) const {
    for (const Value& value : m_values) {
        if (value.id == id) {
            return &value;
        }
    }
    return nullptr;
}

// The type applies only to a new entry; an existing one keeps its own. The reference points into
// m_values and holds only until the list grows or is replaced.
Material::Value& Material::FindOrAdd(int id, ShaderPropertyType type) {
    if (Value* value = Find(id)) {
        return *value;
    }
    m_values.push_back(Value{id, type, glm::vec4(0.0f), nullptr});
    return m_values.back();
}

void Material::SetColor(int id, const glm::vec4& color) {
    Value& value = FindOrAdd(id, ShaderPropertyType::Color);
    // Has to compare before the assignment below. Instance colours are not hashed, so changing
    // them leaves the hash valid.
    if (value.value != color && !IsInstanceColor(id)) {
        m_stateDirty = true;
    }
    value.value = color;
}

glm::vec4 Material::GetColor(int id) const {
    const Value* value = Find(id);
    return value ? value->value : glm::vec4(0.0f);
}

void Material::SetFloat(int id, float number) {
    Value& value = FindOrAdd(id, ShaderPropertyType::Float);
    if (value.value.x != number) {
        value.value.x = number;
        m_stateDirty = true;
    }
}

float Material::GetFloat(int id) const {
    const Value* value = Find(id);
    return value ? value->value.x : 0.0f;
}

void Material::SetTexture(int id, std::shared_ptr<Texture> texture) {
    Value& value = FindOrAdd(id, ShaderPropertyType::Texture);
    value.texture = std::move(texture);
    m_stateDirty = true;
}

std::shared_ptr<Texture> Material::GetTexture(int id) const {
    const Value* value = Find(id);
    return value ? value->texture : nullptr;
}

bool Material::HasProperty(int id) const {
    return (m_shader && m_shader->HasProperty(id)) || Find(id) != nullptr;
}

void Material::SetBlend(BlendMode blend) {
    if (m_blend != blend) {
        m_blend = blend;
        m_stateDirty = true;
    }
}

}  // namespace engine

namespace engine {

uint64_t Material::StateHash() const {
    if (!m_stateDirty) {
        return m_stateHash;
    }
    // FNV-1a over everything a batch shares.
    uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            hash ^= (v >> (i * 8)) & 0xffu;
            hash *= 1099511628211ull;
        }
    };
    mix(static_cast<uint64_t>(m_shader ? m_shader->Index() : -1));
    mix(static_cast<uint64_t>(m_blend));
    // Entries are mixed in list order, so equal values added in a different order give a different
    // hash.
    for (const Value& value : m_values) {
        if (value.type == ShaderPropertyType::Texture) {
            mix(static_cast<uint64_t>(value.id));
            mix(value.texture ? value.texture->Id() : 0);
        } else if (value.type == ShaderPropertyType::Float ||
                   (m_shader && m_shader->Kind() == ShaderKind::Mesh &&
                    !IsInstanceColor(value.id))) {
            // Floats count under every shader; other values only under a mesh shader, and only if
            // they do not travel per instance.
            mix(static_cast<uint64_t>(value.id));
            for (int i = 0; i < 4; ++i) {
                uint32_t bits = 0;
                std::memcpy(&bits, &value.value[i], sizeof(bits));
                mix(bits);
            }
        }
    }
    m_stateHash = hash;
    m_stateDirty = false;
    return hash;
}

}  // namespace engine
