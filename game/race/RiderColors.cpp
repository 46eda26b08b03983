/*
 * Colours a rider from the palette picked by an index: one new material goes to the paint
 * renderers, a second to the wheel renderers, and the trail's material is tinted directly. Apply
 * changes nothing when there are no palettes; otherwise every index, negative ones included, lands
 * on one.
 */
#include "game/race/RiderColors.h"

#include "engine/render/Material.h"

#include <memory>

namespace {

// One material for every listed renderer, copied from the first one's so that the shader and
// its other properties stay as the template has them.
void Paint(const std::vector<engine::Handle<engine::Renderer>>& renderers, const glm::vec4& color,
           float glow) {
    // Stays empty until the first live renderer, so dead handles at the front are passed over and
    // a list without live ones makes no material.
    std::shared_ptr<engine::Material> material;
    for (const auto& handle : renderers) {
        engine::Renderer* renderer = handle.Get();
        if (!renderer) {
            continue;
        }
        if (!material) {
            const auto& shared = renderer->SharedMaterial();
            material = shared ? std::make_shared<engine::Material>(*shared)
                              : engine::Material::Create("Lit");
            material->SetColor(color);
            // Without glow the emission copied from the template is left as it is, not blacked
            // out.
            if (glow > 0.0f) {
                material->SetColor("_EmissionColor", glm::vec4(glm::vec3(color) * glow, 1.0f));
            }
        }
        renderer->SetSharedMaterial(material);
    }
}

}  // namespace

void RiderPalette::Describe(engine::TypeBuilder<RiderPalette>& type) {
    type.Field("paint", &RiderPalette::paint).AsColor();
    type.Field("wheel", &RiderPalette::wheel).AsColor();
}

const RiderPalette* RiderColors::Palette(int index) const {
    const int count = static_cast<int>(palettes.size());
    if (count == 0) {
        return nullptr;
    }
    // The second modulo brings negatives into range: with 3 palettes, -1 gives 2 and 4 gives 1.
    return &palettes[static_cast<size_t>(((index % count) + count) % count)];
}

void RiderColors::Apply(int index) {
    const RiderPalette* palette = Palette(index);
    if (!palette) {
        return;
    }
    Paint(paintRenderers, palette->paint, glow);
    Paint(wheelRenderers, palette->wheel, glow);
    if (engine::TrailRenderer* renderer = trail.Get()) {
        renderer->GetMaterial().SetColor(glm::vec4(glm::vec3(palette->wheel), trailAlpha));
    }
}
