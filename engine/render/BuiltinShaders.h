#pragma once
#include "engine/render/Shader.h"

#include <vector>

namespace engine {

// The shaders the engine ships, written once in GLSL ES 3.00 style.
std::vector<ShaderDefinition> BuiltinShaderDefinitions();

}  // namespace engine
