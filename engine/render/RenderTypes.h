#pragma once

namespace engine {

// Describes the renderer's components for scene and template files: mesh renderers (a
// primitive mesh by name and an inline material), lights, cameras, particle systems, trails,
// sprites and the scene's render settings. Idempotent.
//
//   { "type": "MeshRenderer", "fields": { "mesh": "Cube",
//     "material": { "shader": "Lit", "color": "#FF6A00", "emission": "#200800" } } }
//
// A material is { "shader": name, "color": c (_BaseColor), "emission": c (_EmissionColor),
// "colors": { "_TopColor": c, ... }, "floats": { "_Exponent": 0.5, ... }, "blend": "Opaque" |
// "Alpha" | "Additive", "renderQueue": n, "name": text }, every member optional ("Lit" by
// default). A mesh is a primitive's name: Cube, Sphere, Cylinder, Capsule, Torus, Plane, Quad.
void RegisterRenderTypes();

}  // namespace engine
