/*
 * Teaches the data layer how to read, write and copy the render components. Enums are registered
 * first, then the particle records, then the components that use both, each as a list of named
 * fields with limits. Plain fields go through member pointers. Materials, meshes and sprites sit
 * behind shared pointers and go through small property structs with Read, Write and Assign
 * instead. Reading reports problems to the LoadContext, whose path is pushed and popped around
 * object keys so that an error can say where it arose.
 */
#include "engine/render/RenderTypes.h"

#include "engine/data/AssetDatabase.h"
#include "engine/data/Data.h"
#include "engine/data/PropertyFields.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NearCameraFade.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SceneRenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

#include <spdlog/fmt/fmt.h>

#include <array>
#include <string>
#include <unordered_map>

namespace engine {

namespace {

// Used in both directions: MeshProperty::Read looks up the type by name, and Write looks up the
// name by type. The strings are the saved form, so renaming one makes existing data unreadable.
// The error text in MeshProperty::Read repeats the list by hand and has to be kept in step.
constexpr std::array<std::pair<const char*, PrimitiveType>, 7> kPrimitives{{
    {"Cube", PrimitiveType::Cube},
    {"Sphere", PrimitiveType::Sphere},
    {"Cylinder", PrimitiveType::Cylinder},
    {"Capsule", PrimitiveType::Capsule},
    {"Torus", PrimitiveType::Torus},
    {"Plane", PrimitiveType::Plane},
    {"Quad", PrimitiveType::Quad},
}};

// Serves ReadMaterial and WriteMaterial alike, so a blend mode added here can be both read and
// written. The error text in ReadMaterial spells out the same names and needs the same change.
constexpr std::array<std::pair<const char*, BlendMode>, 3> kBlends{{
    {"Opaque", BlendMode::Opaque},
    {"Alpha", BlendMode::Alpha},
    {"Additive", BlendMode::Additive},
}};

// Sets one colour on the material for each member, keyed by shader property name. An entry that
// ReadColor rejects leaves its property as it was, and the loop goes on with the rest.
void ReadNamedColors(const Json& in, LoadContext& context, Material& material) {
    if (!in.is_object()) {
        context.Error("expected an object of colours by property name");
        return;
    }
    for (const auto& [name, value] : in.items()) {
        // Each push needs the matching Pop at the end of the pass. A continue or return added in
        // between would leave this key on the path and misplace all later errors.
        context.Path().PushKey(name);
        glm::vec4 color(1.0f);
        if (detail::ReadColor(value, context, color)) {
            material.SetColor(name, color);
        }
        context.Path().Pop();
    }
}

// The counterpart of ReadNamedColors for single numbers, with the same handling of bad entries.
void ReadNamedFloats(const Json& in, LoadContext& context, Material& material) {
    if (!in.is_object()) {
        context.Error("expected an object of numbers by property name");
        return;
    }
    for (const auto& [name, value] : in.items()) {
        context.Path().PushKey(name);
        double number = 0.0;
        // The limit lies just under the largest finite float, about 3.4e38, so a number within it
        // survives the narrowing cast below. A double such as 1e39 would not fit.
        if (detail::ReadNumber(value, context, 3.0e38, number)) {
            material.SetFloat(name, static_cast<float>(number));
        }
        context.Path().Pop();
    }
}

// A material described inline; null for none.
std::shared_ptr<Material> ReadMaterial(const Json& in, LoadContext& context) {
    // Null is a valid value meaning no material, so it passes without an error. The other null
    // returns below each follow a reported one.
    if (in.is_null()) {
        return nullptr;
    }
    if (!in.is_object()) {
        context.Error("expected a material object or null");
        return nullptr;
    }
    // The shader is settled before the other members are looked at, because the Material is
    // constructed with it and the members are then applied to that object, whatever order the keys
    // come in. "Lit" stands when the key is absent or its value is not a readable string. A
    // readable name that matches no shader gives up the whole material.
    const Shader* shader = Shader::Find("Lit");
    if (const auto found = in.find("shader"); found != in.end()) {
        context.Path().PushKey("shader");
        std::string name;
        if (detail::ReadString(*found, context, name)) {
            shader = Shader::Find(name);
            if (!shader) {
                context.Error(fmt::format("no shader named '{}'", name));
            }
        }
        // Popped before the null check, so the path is balanced on the failing return as well.
        context.Path().Pop();
        if (!shader) {
            return nullptr;
        }
    }
    auto material = std::make_shared<Material>(shader);
    // Apart from the shader, a bad member costs only itself: it is skipped and the material is
    // still returned. "color" and "emission" are short forms for two properties that "colors" can
    // also set by name. If both forms name the same property, the one visited later wins.
    for (const auto& [key, value] : in.items()) {
        context.Path().PushKey(key);
        glm::vec4 color(1.0f);
        // Handled above. The empty branch keeps the key from reaching the unknown-member error at
        // the end of the chain.
        if (key == "shader") {
        } else if (key == "color") {
            if (detail::ReadColor(value, context, color)) {
                material->SetColor(ShaderIds::BaseColor(), color);
            }
        } else if (key == "emission") {
            if (detail::ReadColor(value, context, color)) {
                material->SetColor(ShaderIds::EmissionColor(), color);
            }
        } else if (key == "colors") {
            ReadNamedColors(value, context, *material);
        } else if (key == "floats") {
            ReadNamedFloats(value, context, *material);
        } else if (key == "blend") {
            std::string name;
            if (detail::ReadString(value, context, name)) {
                bool known = false;
                for (const auto& [blendName, blend] : kBlends) {
                    if (name == blendName) {
                        material->SetBlend(blend);
                        known = true;
                    }
                }
                if (!known) {
                    context.Error(
                        fmt::format("unknown blend '{}' (Opaque, Alpha, Additive)", name));
                }
            }
        } else if (key == "renderQueue") {
            int64_t queue = 0;
            // The bounds fit a 32-bit int, so the cast from int64_t loses nothing.
            if (detail::ReadSigned(value, context, -100000, 100000, queue)) {
                material->renderQueue = static_cast<int>(queue);
            }
        } else if (key == "name") {
            detail::ReadString(value, context, material->name);
        } else {
            context.Error(fmt::format("unknown material member '{}'", key));
        }
        context.Path().Pop();
    }
    return material;
}

// The inverse of ReadMaterial, writing the long forms: the base colour appears under its property
// name in "colors", not as "color". What equals the default is left out, so a Lit material with
// one colour set, the shader's own blend, queue 0 and no name becomes just "shader" and "colors".
// A null material becomes JSON null, which reads back as none.
Json WriteMaterial(const Material* material) {
    if (!material) {
        return nullptr;
    }
    Json out = Json::object();
    out["shader"] = material->GetShader()->Name();
    Json colors = Json::object();
    Json floats = Json::object();
    for (const Material::Value& value : material->Values()) {
        const std::string& name = Shader::PropertyName(value.id);
        // Only colours and floats have a written form here. A value of another type is passed
        // over.
        if (value.type == ShaderPropertyType::Color) {
            // Indexing creates the member, and WriteColor then fills it in place.
            detail::WriteColor(value.value, colors[name]);
        } else if (value.type == ShaderPropertyType::Float) {
            floats[name] = detail::JsonFloat(value.value.x);
        }
    }
    if (!colors.empty()) {
        out["colors"] = std::move(colors);
    }
    if (!floats.empty()) {
        out["floats"] = std::move(floats);
    }
    // A missing "blend" therefore stands for the shader's own mode. Changing a shader's default
    // also changes the meaning of materials saved without one.
    if (material->Blend() != material->GetShader()->Blend()) {
        for (const auto& [name, blend] : kBlends) {
            if (blend == material->Blend()) {
                out["blend"] = name;
            }
        }
    }
    if (material->renderQueue != 0) {
        out["renderQueue"] = material->renderQueue;
    }
    if (!material->name.empty()) {
        out["name"] = material->name;
    }
    return out;
}

// A renderer's shared material: copies share it, as renderers made from one template do.
struct MaterialProperty {
    static constexpr const char* kName = "material";
    // Each read builds a new Material, so two renderers with identical inline text do not share
    // one; sharing comes from Assign. A failed read hands over null and so replaces the material
    // the owner had, unlike mesh and sprite below, which keep theirs.
    static void Read(Renderer& owner, const Json& in, LoadContext& context) {
        owner.SetSharedMaterial(ReadMaterial(in, context));
    }
    static void Write(const Renderer& owner, Json& out) {
        out = WriteMaterial(owner.SharedMaterial().get());
    }
    static void Assign(Renderer& destination, const Renderer& source) {
        destination.SetSharedMaterial(source.SharedMaterial());
    }
};

// A mesh renderer's mesh by primitive name (meshes built at run time are not written).
struct MeshProperty {
    static constexpr const char* kName = "mesh";
    // Null clears the mesh. A value that is not a readable string, or a name not in the table,
    // leaves the owner's mesh untouched.
    static void Read(MeshRenderer& owner, const Json& in, LoadContext& context) {
        if (in.is_null()) {
            owner.mesh.reset();
            return;
        }
        std::string name;
        if (!detail::ReadString(in, context, name)) {
            return;
        }
        for (const auto& [primitiveName, type] : kPrimitives) {
            if (name == primitiveName) {
                owner.mesh = Mesh::Primitive(type);
                return;
            }
        }
        context.Error(fmt::format(
            "unknown mesh '{}' (Cube, Sphere, Cylinder, Capsule, Torus, Plane, Quad)", name));
    }
    // Compares by identity, not by shape: this relies on Mesh::Primitive handing back the same
    // object for a type on every call. A mesh built at run time matches no entry, so the null set
    // first stays, and Read takes that as no mesh.
    static void Write(const MeshRenderer& owner, Json& out) {
        out = nullptr;
        for (const auto& [name, type] : kPrimitives) {
            if (owner.mesh && owner.mesh == Mesh::Primitive(type)) {
                out = name;
            }
        }
    }
    static void Assign(MeshRenderer& destination, const MeshRenderer& source) {
        destination.mesh = source.mesh;
    }
};

// A sprite renderer's sprite: a PNG under assets/ drawn whole, 100 pixels per unit.
struct SpriteProperty {
    static constexpr const char* kName = "sprite";
    static void Read(SpriteRenderer& owner, const Json& in, LoadContext& context) {
        std::string path;
        if (!detail::ReadAssetPath(in, context, path)) {
            return;
        }
        // An empty path is how Write records a renderer without a sprite, so it clears the sprite
        // and is no error.
        if (path.empty()) {
            owner.sprite.reset();
            return;
        }
        // Shared by all sprite renderers, so those naming the same path get one Sprite and one
        // texture. The weak pointers keep nothing alive: once the last user lets go, lock()
        // returns null and the next read loads the image again. While some user still holds the
        // sprite, a changed file on disk is not picked up. The map has no lock, so reads have to
        // stay on one thread at a time.
        static std::unordered_map<std::string, std::weak_ptr<Sprite>> loaded;
        std::shared_ptr<Sprite> sprite = loaded[path].lock();
        if (!sprite) {
            std::shared_ptr<Texture> texture =
                Texture::Load((context.Assets()->Root() / path).string());
            if (!texture) {
                context.Error(fmt::format("'{}' is not a readable image", path));
                return;
            }
            sprite = Sprite::Create(std::move(texture));
            // Write saves the sprite's name as its path, so the name must be the path relative to
            // the asset root, exactly as read. Giving a loaded sprite a display name would change
            // what is saved.
            sprite->name = path;
            loaded[path] = sprite;
        }
        owner.sprite = std::move(sprite);
    }
    static void Write(const SpriteRenderer& owner, Json& out) {
        detail::WritePath(owner.sprite ? owner.sprite->name : std::string(), out);
    }
    static void Assign(SpriteRenderer& destination, const SpriteRenderer& source) {
        destination.sprite = source.sprite;
    }
};

// The fields common to everything derived from Renderer, added to the four renderer components
// below. T must derive from Renderer, since MaterialProperty takes its owner by that base.
template <class T>
void RendererFields(TypeBuilder<T>& type) {
    AddPropertyField<T, MaterialProperty>(type, "material");
    type.Field("drawOrder", &Renderer::drawOrder).Range(-32768, 32767);
}

// The strings are the names under which the values are stored, independent of the enumerators'
// numeric values. Enumerators can be reordered freely, but changing a string breaks data that
// holds it, and a new enumerator needs an entry here to have a name.
void RegisterEnums() {
    RegisterEnum<LightType>("LightType", {{"Directional", LightType::Directional},
                                          {"Point", LightType::Point},
                                          {"Spot", LightType::Spot}});
    RegisterEnum<LightShadows>(
        "LightShadows",
        {{"None", LightShadows::None}, {"Hard", LightShadows::Hard}, {"Soft", LightShadows::Soft}});
    RegisterEnum<ParticleSystemSimulationSpace>("ParticleSystemSimulationSpace",
                                                {{"Local", ParticleSystemSimulationSpace::Local},
                                                 {"World", ParticleSystemSimulationSpace::World}});
    RegisterEnum<ParticleSystemShapeType>("ParticleSystemShapeType",
                                          {{"Point", ParticleSystemShapeType::Point},
                                           {"Sphere", ParticleSystemShapeType::Sphere},
                                           {"Cone", ParticleSystemShapeType::Cone}});
    using Mode = MinMaxGradient::Mode;
    RegisterEnum<Mode>("ParticleSystemGradientMode", {{"Color", Mode::Color},
                                                      {"TwoColors", Mode::TwoColors},
                                                      {"Gradient", Mode::Gradient},
                                                      {"RandomColor", Mode::RandomColor}});
}

// Registers the value types nested in a particle system, so that RegisterComponents can list each
// module as a single field. The small building blocks come before the modules, and the burst
// before the emission module with its bursts field.
void RegisterParticleRecords() {
    RegisterRecord<MinMaxFloat>("MinMaxFloat", [](TypeBuilder<MinMaxFloat>& t) {
        t.Field("min", &MinMaxFloat::min).Range(-100000.0f, 100000.0f);
        t.Field("max", &MinMaxFloat::max).Range(-100000.0f, 100000.0f);
    });
    // Both colours and the gradient are registered whatever the mode, so switching the mode does
    // not change which fields the record has.
    RegisterRecord<MinMaxGradient>("MinMaxGradient", [](TypeBuilder<MinMaxGradient>& t) {
        t.Field("mode", &MinMaxGradient::mode);
        t.Field("color", &MinMaxGradient::color).AsColor();
        t.Field("colorMax", &MinMaxGradient::colorMax).AsColor();
        t.Field("gradient", &MinMaxGradient::gradient);
    });
    using PS = ParticleSystem;
    RegisterRecord<PS::MainModule>("ParticleSystemMainModule", [](TypeBuilder<PS::MainModule>& t) {
        using M = PS::MainModule;
        t.Field("duration", &M::duration).Min(0.0f).Max(3600.0f);
        t.Field("loop", &M::loop);
        t.Field("startLifetime", &M::startLifetime);
        t.Field("startSpeed", &M::startSpeed);
        t.Field("startSize", &M::startSize);
        t.Field("startRotation", &M::startRotation);
        t.Field("startColor", &M::startColor);
        t.Field("gravityModifier", &M::gravityModifier).Range(-100.0f, 100.0f);
        t.Field("simulationSpace", &M::simulationSpace);
        t.Field("simulationSpeed", &M::simulationSpeed).Range(0.0f, 100.0f);
        t.Field("useUnscaledTime", &M::useUnscaledTime);
        t.Field("playOnAwake", &M::playOnAwake);
        t.Field("maxParticles", &M::maxParticles).Range(0, 100000);
    });
    RegisterRecord<PS::Burst>("ParticleSystemBurst", [](TypeBuilder<PS::Burst>& t) {
        t.Field("time", &PS::Burst::time).Min(0.0f).Max(3600.0f);
        t.Field("count", &PS::Burst::count).Range(0, 100000);
        t.Field("cycleCount", &PS::Burst::cycleCount).Range(0, 100000);
        t.Field("repeatInterval", &PS::Burst::repeatInterval).Min(0.0f).Max(3600.0f);
    });
    RegisterRecord<PS::EmissionModule>(
        "ParticleSystemEmissionModule", [](TypeBuilder<PS::EmissionModule>& t) {
            t.Field("enabled", &PS::EmissionModule::enabled);
            t.Field("rateOverTime", &PS::EmissionModule::rateOverTime).Range(0.0f, 100000.0f);
            t.Field("bursts", &PS::EmissionModule::bursts);
        });
    RegisterRecord<PS::ShapeModule>(
        "ParticleSystemShapeModule", [](TypeBuilder<PS::ShapeModule>& t) {
            t.Field("enabled", &PS::ShapeModule::enabled);
            t.Field("shapeType", &PS::ShapeModule::shapeType);
            t.Field("radius", &PS::ShapeModule::radius).Min(0.0f).Max(100000.0f);
            t.Field("angle", &PS::ShapeModule::angle).Range(0.0f, 360.0f);
        });
    RegisterRecord<PS::ColorOverLifetimeModule>(
        "ParticleSystemColorOverLifetimeModule", [](TypeBuilder<PS::ColorOverLifetimeModule>& t) {
            t.Field("enabled", &PS::ColorOverLifetimeModule::enabled);
            t.Field("color", &PS::ColorOverLifetimeModule::color);
        });
    RegisterRecord<PS::ColorBySpeedModule>(
        "ParticleSystemColorBySpeedModule", [](TypeBuilder<PS::ColorBySpeedModule>& t) {
            t.Field("enabled", &PS::ColorBySpeedModule::enabled);
            t.Field("color", &PS::ColorBySpeedModule::color);
            t.Field("range", &PS::ColorBySpeedModule::range).Range(-100000.0f, 100000.0f);
        });
    RegisterRecord<PS::SizeOverLifetimeModule>(
        "ParticleSystemSizeOverLifetimeModule", [](TypeBuilder<PS::SizeOverLifetimeModule>& t) {
            t.Field("enabled", &PS::SizeOverLifetimeModule::enabled);
            t.Field("startMultiplier", &PS::SizeOverLifetimeModule::startMultiplier)
                .Range(-100000.0f, 100000.0f);
            t.Field("endMultiplier", &PS::SizeOverLifetimeModule::endMultiplier)
                .Range(-100000.0f, 100000.0f);
        });
}

// Lists the fields of each component. Limits apply to one field at a time; a relation between two
// fields, such as fadeStart to fadeEnd or the near to the far plane, is not expressed here.
void RegisterComponents() {
    RegisterComponent<NearCameraFade>("NearCameraFade", [](TypeBuilder<NearCameraFade>& t) {
        t.Field("fadeStart", &NearCameraFade::fadeStart).Min(0.0f).Max(100000.0f);
        t.Field("fadeEnd", &NearCameraFade::fadeEnd).Min(0.0f).Max(100000.0f);
        t.Field("center", &NearCameraFade::center).Range(-100000.0f, 100000.0f);
    });
    RegisterComponent<MeshRenderer>("MeshRenderer", [](TypeBuilder<MeshRenderer>& t) {
        AddPropertyField<MeshRenderer, MeshProperty>(t, "mesh");
        RendererFields(t);
    });
    RegisterComponent<Light>("Light", [](TypeBuilder<Light>& t) {
        t.Field("type", &Light::type);
        t.Field("color", &Light::color).AsColor();
        t.Field("intensity", &Light::intensity).Min(0.0f).Max(100000.0f);
        t.Field("shadows", &Light::shadows);
    });
    RegisterComponent<Camera>("Camera", [](TypeBuilder<Camera>& t) {
        // A perspective projection scales by the tangent of half this angle. At 179 degrees that
        // is tan(89.5), about 115; at 180 it would have no finite value, and at 0 it would be zero
        // and end up as a divisor.
        t.Field("fieldOfView", &Camera::fieldOfView).Range(1.0f, 179.0f);
        // Kept above zero because a perspective projection with its near plane at 0 maps all
        // depths to the same value, leaving the depth test nothing to compare.
        t.Field("nearClipPlane", &Camera::nearClipPlane).Min(0.001f).Max(100000.0f);
        t.Field("farClipPlane", &Camera::farClipPlane).Min(0.01f).Max(100000.0f);
        t.Field("orthographic", &Camera::orthographic);
        t.Field("orthographicSize", &Camera::orthographicSize).Min(0.0f).Max(100000.0f);
        t.Field("backgroundColor", &Camera::backgroundColor).AsColor();
        t.Field("depth", &Camera::depth).Range(-1000, 1000);
    });
    RegisterComponent<ParticleSystem>("ParticleSystem", [](TypeBuilder<ParticleSystem>& t) {
        RendererFields(t);
        t.Field("main", &ParticleSystem::main);
        t.Field("emission", &ParticleSystem::emission);
        t.Field("shape", &ParticleSystem::shape);
        t.Field("colorOverLifetime", &ParticleSystem::colorOverLifetime);
        t.Field("colorBySpeed", &ParticleSystem::colorBySpeed);
        t.Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime);
    });
    RegisterComponent<TrailRenderer>("TrailRenderer", [](TypeBuilder<TrailRenderer>& t) {
        RendererFields(t);
        t.Field("time", &TrailRenderer::time).Min(0.0f).Max(60.0f);
        t.Field("minVertexDistance", &TrailRenderer::minVertexDistance).Min(0.0f).Max(100.0f);
        t.Field("startWidth", &TrailRenderer::startWidth).Range(-100000.0f, 100000.0f);
        t.Field("endWidth", &TrailRenderer::endWidth).Range(-100000.0f, 100000.0f);
        t.Field("widthMultiplier", &TrailRenderer::widthMultiplier).Range(-100000.0f, 100000.0f);
        t.Field("colorGradient", &TrailRenderer::colorGradient);
        t.Field("emitting", &TrailRenderer::emitting);
        // A trail needs two points to have one segment, hence the lower bound.
        t.Field("maxPoints", &TrailRenderer::maxPoints).Range(2, 65536);
    });
    RegisterComponent<SpriteRenderer>("SpriteRenderer", [](TypeBuilder<SpriteRenderer>& t) {
        AddPropertyField<SpriteRenderer, SpriteProperty>(t, "sprite");
        RendererFields(t);
        t.Field("color", &SpriteRenderer::color).AsColor();
        t.Field("flipX", &SpriteRenderer::flipX);
        t.Field("flipY", &SpriteRenderer::flipY);
    });
    RegisterComponent<SceneRenderSettings>(
        "SceneRenderSettings", [](TypeBuilder<SceneRenderSettings>& t) {
            using S = SceneRenderSettings;
            t.Field("ambientLight", &S::ambientLight).AsColor();
            t.Field("fog", &S::fog).Header("Fog");
            t.Field("fogColor", &S::fogColor).AsColor();
            t.Field("fogStartDistance", &S::fogStartDistance).Min(0.0f).Max(100000.0f);
            t.Field("fogEndDistance", &S::fogEndDistance).Min(0.0f).Max(100000.0f);
            t.Field("sky", &S::sky).Header("Sky");
            t.Field("skyTopColor", &S::skyTopColor).AsColor();
            t.Field("skyBottomColor", &S::skyBottomColor).AsColor();
            t.Field("skyExponent", &S::skyExponent).Min(0.0f).Max(100.0f);
        });
}

}  // namespace

// The one entry point of this code. Further calls return at once, so several callers can each make
// sure the types are there. It has to run before data naming these types is read. The flag is a
// plain bool, so the first call must not race with another thread.
void RegisterRenderTypes() {
    static bool registered = false;
    if (registered) {
        return;
    }
    // Set before the work starts, so a call arriving from within the registration below returns
    // instead of registering everything twice.
    registered = true;
    // Enums, then records, then components: each type registered here is known before a later one
    // has a field of it.
    RegisterEnums();
    RegisterParticleRecords();
    RegisterComponents();
}

}  // namespace engine
