/*
 * Mixes two colours by alpha: an opaque base under an overlay of alpha 0.25 keeps 0.75 of itself.
 */
#include "game/util/ColorExtensions.h"

namespace Devavuzavez::Assistance {

engine::Color ColorExtensions::NormalBlend(const engine::Color& color,
                                           const engine::Color& overlayColor) {
    const float keep = (1.0f - overlayColor.a) * color.a;
    return color * keep + overlayColor * overlayColor.a;
}

}  // namespace Devavuzavez::Assistance
