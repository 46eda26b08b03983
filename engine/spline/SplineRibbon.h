#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/spline/SplinePath.h"

namespace engine {

// Sweeps a band (or a slab) along a spline path and gives it to the mesh renderer and the
// mesh collider of its own object, so that a level's track surface is drawn and ridden on
// exactly where its path runs. Built when the object wakes, in the object's local space, so
// the band moves with the level afterwards.
//
//   auto& ribbon = track.AddComponent<SplineRibbon>();
//   ribbon.width = 9.0f;
//   ribbon.Rebuild();
class SplineRibbon : public Component {
public:
    Handle<SplinePath> path;  // none: the path on this object
    float width = 9.0f;
    float thickness = 0.0f;
    float offset = 0.0f;    // sideways shift of the band (+ is right)
    float height = 0.0f;    // shift along the path's up (kerbs and markings sit on the road)
    float uvLength = 4.0f;  // world units per texture repeat along the path
    float step = 2.0f;      // world units between two cross-sections
    bool buildCollider = true;

    void Awake() override { Rebuild(); }
    // Builds the band again from the path as it is now.
    void Rebuild();
};

}  // namespace engine
