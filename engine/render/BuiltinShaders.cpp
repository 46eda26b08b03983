#include "engine/render/BuiltinShaders.h"

#include <string>

namespace engine {

namespace {

// Linear fog on the view depth; uFogParams = (start, end, enabled).
const char* const kFogFunction = R"(
uniform vec3 uFogColor;
uniform vec3 uFogParams;
vec3 ApplyFog(vec3 color, float depth) {
    if (uFogParams.z < 0.5) {
        return color;
    }
    float range = max(uFogParams.y - uFogParams.x, 0.0001);
    float visible = clamp((uFogParams.y - depth) / range, 0.0, 1.0);
    return mix(uFogColor, color, visible);
}
)";

// _BaseMap as the shaders read it: a material without a texture gets a program where it is
// plain white, and no texture fetch per pixel.
const char* const kBaseMapFunction = R"(
uniform sampler2D _BaseMap;
#ifdef WHITE_BASE_MAP
#define BASE_MAP(uv) vec4(1.0)
#else
#define BASE_MAP(uv) texture(_BaseMap, uv)
#endif
)";

// The attributes of a Vertex (SetVertexLayout in GraphicsDevice.cpp), shared by meshes and
// the geometry built each frame.
const char* const kVertexAttributes = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
)";

// Instanced meshes: one model matrix and two colours per instance. A software rasteriser pays
// for every varying and every instruction per pixel, so meshes are lit per vertex and their fog
// factor is worked out per vertex too: it is affine in the view depth, so interpolating it is
// exact and only its clamp is left to the pixel. With a plain white base map the emission is
// folded into the colour and the pixel only mixes in the fog.
const std::string kMeshVertexBody = kVertexAttributes + std::string(R"(
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iBaseColor;
layout(location = 9) in vec4 iEmission;
uniform mat4 uViewProj;
uniform mat4 uView;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogParams;
out vec4 vColor;
out float vFog;
#ifndef WHITE_BASE_MAP
out vec2 vUV;
out vec3 vEmission;
#endif
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vec4 color = aColor * iBaseColor;
#ifdef LIT
    vec3 n = normalize(mat3(model) * aNormal);
    color.rgb *= uAmbient + uLightColor * max(dot(n, -uLightDir), 0.0);
#endif
#ifdef WHITE_BASE_MAP
    color.rgb += iEmission.rgb;
#else
    vUV = aUV;
    vEmission = iEmission.rgb;
#endif
    vColor = color;
    float depth = -(uView * world).z;
    vFog = uFogParams.z < 0.5 ? 1.0
                              : (uFogParams.y - depth) / max(uFogParams.y - uFogParams.x, 0.0001);
    gl_Position = uViewProj * world;
}
)");

const std::string kLitMeshVertex = "#define LIT 1\n" + kMeshVertexBody;
const std::string kUnlitMeshVertex = kMeshVertexBody;

const char* const kMeshFragment = R"(
in vec4 vColor;
in float vFog;
#ifndef WHITE_BASE_MAP
in vec2 vUV;
in vec3 vEmission;
#endif
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
#ifdef WHITE_BASE_MAP
    vec4 color = vColor;
#else
    vec4 base = BASE_MAP(vUV);
    vec4 color = vec4(base.rgb * vColor.rgb + vEmission, base.a * vColor.a);
#endif
    fragColor = vec4(mix(uFogColor, color.rgb, clamp(vFog, 0.0, 1.0)), color.a);
}
)";

// Geometry built on the CPU each frame (sprites, trails); aNormal.xy carries the sprite's
// own 0..1 coordinates so gradients run over the sprite, not over its atlas rectangle.
const std::string kDynamicVertex = kVertexAttributes + std::string(R"(
uniform mat4 uViewProj;
uniform mat4 uView;
uniform mat4 uModel;
out vec2 vUV;
out vec2 vLocal;
out vec4 vColor;
out float vDepth;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vUV = aUV;
    vLocal = aNormal.xy;
    vColor = aColor;
    vDepth = -(uView * world).z;
    gl_Position = uViewProj * world;
}
)");

// What the dynamic vertex shader hands on to the fragment shaders of sprites and trails.
const char* const kDynamicFragmentInputs = R"(
in vec2 vUV;
in vec2 vLocal;
in vec4 vColor;
in float vDepth;
out vec4 fragColor;
)";

const std::string kDynamicFragment = kDynamicFragmentInputs + std::string(R"(
uniform vec4 _BaseColor;
void main() {
    vec4 color = BASE_MAP(vUV) * vColor * _BaseColor;
    fragColor = vec4(ApplyFog(color.rgb, vDepth), color.a);
}
)");

const std::string kGradientSpriteFragment = kDynamicFragmentInputs + std::string(R"(
uniform vec4 _TopColor;
uniform vec4 _BottomColor;
void main() {
    vec4 shade = mix(_BottomColor, _TopColor, clamp(vLocal.y, 0.0, 1.0));
    vec4 color = BASE_MAP(vUV) * vColor * shade;
    fragColor = vec4(ApplyFog(color.rgb, vDepth), color.a);
}
)");

// Camera-facing quads, one instance per particle: (position, size), colour, rotation.
const char* const kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 4) in vec4 iPositionSize;
layout(location = 5) in vec4 iColor;
layout(location = 6) in float iRotation;
uniform mat4 uViewProj;
uniform mat4 uView;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vUV;
out vec4 vColor;
out float vDepth;
void main() {
    float c = cos(iRotation);
    float s = sin(iRotation);
    vec2 corner = vec2(c * aCorner.x - s * aCorner.y, s * aCorner.x + c * aCorner.y) * iPositionSize.w;
    vec3 world = iPositionSize.xyz + uCameraRight * corner.x + uCameraUp * corner.y;
    vUV = aCorner + 0.5;
    vColor = iColor;
    vDepth = -(uView * vec4(world, 1.0)).z;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

const char* const kParticleFragment = R"(
in vec2 vUV;
in vec4 vColor;
in float vDepth;
uniform sampler2D _BaseMap;
uniform vec4 _BaseColor;
out vec4 fragColor;
void main() {
    vec4 color = texture(_BaseMap, vUV) * vColor * _BaseColor;
    fragColor = vec4(ApplyFog(color.rgb, vDepth), color.a);
}
)";

// One triangle over the whole screen, at the far plane, coloured by the view direction. Points
// of the far plane are an affine function of the screen position, so the direction is worked
// out per corner and interpolated, not per pixel.
const char* const kSkyVertex = R"(
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
out vec3 vDirection;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    vec4 far = uInvViewProj * vec4(p, 1.0, 1.0);
    vDirection = far.xyz / far.w - uCameraPos;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec3 vDirection;
uniform vec4 _TopColor;
uniform vec4 _BottomColor;
uniform float _Exponent;
out vec4 fragColor;
void main() {
    vec3 direction = normalize(vDirection);
    float t = pow(clamp(direction.y, 0.0, 1.0), max(_Exponent, 0.0001));
    fragColor = vec4(mix(_BottomColor.rgb, _TopColor.rgb, t), 1.0);
}
)";

ShaderProperty Color(const char* name, glm::vec4 value) {
    ShaderProperty property;
    property.name = name;
    property.type = ShaderPropertyType::Color;
    property.defaultValue = value;
    return property;
}

ShaderProperty Float(const char* name, float value) {
    ShaderProperty property;
    property.name = name;
    property.type = ShaderPropertyType::Float;
    property.defaultValue = glm::vec4(value, 0.0f, 0.0f, 0.0f);
    return property;
}

ShaderProperty TextureProperty(const char* name, const char* defaultTexture) {
    ShaderProperty property;
    property.name = name;
    property.type = ShaderPropertyType::Texture;
    property.defaultTexture = defaultTexture;
    return property;
}

ShaderDefinition Define(const char* name, ShaderKind kind, BlendMode blend, const char* vertex,
                        const char* fragment, std::vector<ShaderProperty> properties,
                        bool fog = true) {
    std::string source = fog ? std::string(kFogFunction) + fragment : std::string(fragment);
    if (source.find("BASE_MAP(") != std::string::npos) {
        source = kBaseMapFunction + source;
    }
    // The preludes declare floats too, and GLSL ES has no default float precision.
    source = "precision highp float;\n" + source;
    ShaderDefinition definition;
    definition.name = name;
    definition.kind = kind;
    definition.blend = blend;
    definition.vertexSource = vertex;
    definition.fragmentSource = std::move(source);
    definition.properties = std::move(properties);
    return definition;
}

}  // namespace

std::vector<ShaderDefinition> BuiltinShaderDefinitions() {
    const glm::vec4 white(1.0f);
    const glm::vec4 black(0.0f, 0.0f, 0.0f, 1.0f);
    std::vector<ShaderDefinition> shaders;
    shaders.push_back(Define("Lit", ShaderKind::Mesh, BlendMode::Opaque, kLitMeshVertex.c_str(),
                             kMeshFragment,
                             {Color("_BaseColor", white), Color("_EmissionColor", black),
                              TextureProperty("_BaseMap", "white")},
                             false));
    shaders.push_back(Define("Unlit", ShaderKind::Mesh, BlendMode::Opaque, kUnlitMeshVertex.c_str(),
                             kMeshFragment,
                             {Color("_BaseColor", white), Color("_EmissionColor", black),
                              TextureProperty("_BaseMap", "white")},
                             false));
    shaders.push_back(Define(
        "Sky/Gradient", ShaderKind::Sky, BlendMode::Opaque, kSkyVertex, kSkyFragment,
        {Color("_TopColor", glm::vec4(0.25f, 0.45f, 0.85f, 1.0f)),
         Color("_BottomColor", glm::vec4(0.85f, 0.9f, 1.0f, 1.0f)), Float("_Exponent", 0.6f)},
        false));
    shaders.push_back(Define(
        "Particles", ShaderKind::Particles, BlendMode::Alpha, kParticleVertex, kParticleFragment,
        {Color("_BaseColor", white), TextureProperty("_BaseMap", "particle")}));
    shaders.push_back(Define(
        "Particles/Additive", ShaderKind::Particles, BlendMode::Additive, kParticleVertex,
        kParticleFragment, {Color("_BaseColor", white), TextureProperty("_BaseMap", "particle")}));
    shaders.push_back(Define("Sprites/Default", ShaderKind::Dynamic, BlendMode::Alpha,
                             kDynamicVertex.c_str(), kDynamicFragment.c_str(),
                             {Color("_BaseColor", white), TextureProperty("_BaseMap", "white")}));
    shaders.push_back(Define("Shader Graphs/Gradient", ShaderKind::Dynamic, BlendMode::Alpha,
                             kDynamicVertex.c_str(), kGradientSpriteFragment.c_str(),
                             {Color("_TopColor", white), Color("_BottomColor", white),
                              TextureProperty("_BaseMap", "white")}));
    shaders.push_back(Define("Trail", ShaderKind::Dynamic, BlendMode::Alpha, kDynamicVertex.c_str(),
                             kDynamicFragment.c_str(),
                             {Color("_BaseColor", white), TextureProperty("_BaseMap", "white")}));
    return shaders;
}

}  // namespace engine
