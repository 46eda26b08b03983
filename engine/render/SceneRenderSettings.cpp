/*
 * Copies the component's fields into the world's render settings, overwriting what was there, and
 * keeps a gradient sky material in step with them.
 */
#include "engine/render/SceneRenderSettings.h"

#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void SceneRenderSettings::Apply() {
    RenderSettings& settings = RenderSystem::Of(GetWorld()).Settings();
    settings.ambientLight = ambientLight;
    settings.fog = fog;
    settings.fogColor = fogColor;
    settings.fogStartDistance = fogStartDistance;
    settings.fogEndDistance = fogEndDistance;
    if (!sky) {
        settings.skybox.reset();
        return;
    }
    // An existing gradient material is reused and updated in place; any other skybox is replaced
    // by a new one.
    if (!settings.skybox || settings.skybox->GetShader()->Name() != "Sky/Gradient") {
        settings.skybox = Material::Create("Sky/Gradient");
    }
    settings.skybox->SetColor(ShaderIds::TopColor(), skyTopColor);
    settings.skybox->SetColor(ShaderIds::BottomColor(), skyBottomColor);
    settings.skybox->SetFloat(ShaderIds::Exponent(), skyExponent);
}

}  // namespace engine
