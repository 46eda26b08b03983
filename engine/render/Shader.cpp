/*
 * Keeps one process-wide registry of shaders and a table that turns property names into small
 * integer ids. Find and Register load the built-in set on first use, so either may be called
 * first. Registering a known name replaces the definition inside the existing object, which keeps
 * its index and gets a higher revision. Property ids follow the order of first request and are not
 * reused, so shaders and the ShaderIds helpers agree on them.
 */
#include "engine/render/Shader.h"

#include "engine/render/BuiltinShaders.h"

#include <deque>

namespace engine {

namespace {

struct Registry {
    // A deque because appending leaves existing elements where they are; in a growing vector the
    // pointers handed out by Find and Register would dangle.
    std::deque<Shader> shaders;
    std::vector<std::string> propertyNames;
    bool builtinsLoaded = false;
};

Registry& GetRegistry() {
    static Registry registry;
    return registry;
}

void AddShader(Registry& registry, ShaderDefinition definition) {
    for (ShaderProperty& property : definition.properties) {
        property.id = Shader::PropertyNameToId(property.name);
    }
    registry.shaders.emplace_back(std::move(definition), static_cast<int>(registry.shaders.size()));
}

void EnsureBuiltins() {
    Registry& registry = GetRegistry();
    if (registry.builtinsLoaded) {
        return;
    }
    // Set before the loop, so a nested call made during loading returns at once instead of
    // starting again.
    registry.builtinsLoaded = true;
    for (ShaderDefinition& definition : BuiltinShaderDefinitions()) {
        AddShader(registry, std::move(definition));
    }
}

}  // namespace

namespace {

// A plain text search: BASE_MAP( also counts inside a GLSL comment, and a space before the bracket
// hides it.
bool ReadsBaseMapThroughMacro(const ShaderDefinition& definition) {
    return definition.fragmentSource.find("BASE_MAP(") != std::string::npos;
}

}  // namespace

Shader::Shader(ShaderDefinition definition, int index)
    : m_definition(std::move(definition)),
      m_index(index),
      m_whiteBaseMap(ReadsBaseMapThroughMacro(m_definition)) {}

const Shader* Shader::Find(std::string_view name) {
    EnsureBuiltins();
    for (const Shader& shader : GetRegistry().shaders) {
        if (shader.Name() == name) {
            return &shader;
        }
    }
    return nullptr;
}

const Shader* Shader::Register(ShaderDefinition definition) {
    EnsureBuiltins();
    Registry& registry = GetRegistry();
    for (Shader& shader : registry.shaders) {
        if (shader.Name() == definition.name) {
            // The ids must be filled in here too, since FindProperty compares ids and not names.
            for (ShaderProperty& property : definition.properties) {
                property.id = PropertyNameToId(property.name);
            }
            shader.m_definition = std::move(definition);
            shader.m_whiteBaseMap = ReadsBaseMapThroughMacro(shader.m_definition);
            ++shader.m_revision;
            return &shader;
        }
    }
    AddShader(registry, std::move(definition));
    return &registry.shaders.back();
}

// An unknown name is added and gets the next position: with three names stored, a new one becomes
// 3.
int Shader::PropertyNameToId(std::string_view name) {
    std::vector<std::string>& names = GetRegistry().propertyNames;
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            return static_cast<int>(i);
        }
    }
    names.emplace_back(name);
    return static_cast<int>(names.size() - 1);
}

// An id out of range yields a shared empty string. Otherwise the reference points into the growing
// name table, so do not hold it across a call that may add a name.
const std::string& Shader::PropertyName(int id) {
    static const std::string none;
    const std::vector<std::string>& names = GetRegistry().propertyNames;
    return id >= 0 && static_cast<size_t>(id) < names.size() ? names[static_cast<size_t>(id)]
                                                             : none;
}

const ShaderProperty* Shader::FindProperty(int id) const {
    for (const ShaderProperty& property : m_definition.properties) {
        if (property.id == id) {
            return &property;
        }
    }
    return nullptr;
}

namespace ShaderIds {
// The static keeps the id after the first call and spares later calls the linear search by name.
int BaseColor() {
    static const int id = Shader::PropertyNameToId("_BaseColor");
    return id;
}
int EmissionColor() {
    static const int id = Shader::PropertyNameToId("_EmissionColor");
    return id;
}
int BaseMap() {
    static const int id = Shader::PropertyNameToId("_BaseMap");
    return id;
}
int TopColor() {
    static const int id = Shader::PropertyNameToId("_TopColor");
    return id;
}
int BottomColor() {
    static const int id = Shader::PropertyNameToId("_BottomColor");
    return id;
}
int Exponent() {
    static const int id = Shader::PropertyNameToId("_Exponent");
    return id;
}
}  // namespace ShaderIds

}  // namespace engine
