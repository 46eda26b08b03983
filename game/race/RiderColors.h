#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"

#include <glm/vec4.hpp>

#include <vector>

// The colours of one rider: its paint (suit, helmet) and its wheel.
struct RiderPalette {
    glm::vec4 paint{1.0f};
    glm::vec4 wheel{1.0f};

    static void Describe(engine::TypeBuilder<RiderPalette>& type);
};

// Paints a rider in one of its template's palettes, so that riders made from one template
// still tell apart on the track: the renderers listed as paint and as wheel get the palette's
// colours (a material of their own, shared by this rider's parts), and the trail takes the
// wheel colour.
class RiderColors : public engine::Component {
public:
    std::vector<RiderPalette> palettes;
    std::vector<engine::Handle<engine::Renderer>> paintRenderers;
    std::vector<engine::Handle<engine::Renderer>> wheelRenderers;
    engine::Handle<engine::TrailRenderer> trail;
    float trailAlpha = 0.8f;
    // How much of its own colour the paint gives off: riders keep their colour under a dim
    // night light and in the fog, where lit paint alone turns dull.
    float glow = 0.0f;

    // The palette at index, counting round when the index passes the last; none without any.
    const RiderPalette* Palette(int index) const;
    void Apply(int index);
};
