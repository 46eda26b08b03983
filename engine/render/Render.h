#pragma once
// The renderer: cameras, meshes, materials with named shader properties, lights, fog, the
// gradient sky, particle systems, trails and sprites, drawn in instanced batches by the
// RenderSystem in the Render hook (or not at all by the null renderer when no graphics device
// is attached).
//
//   auto& cube = world.CreateObject("Cube").AddComponent<engine::MeshRenderer>(
//       engine::Mesh::Primitive(engine::PrimitiveType::Cube), engine::Material::Create("Lit"));
//   cube.GetMaterial().SetColor("_BaseColor", {1.0f, 0.4f, 0.1f, 1.0f});
//   auto& settings = engine::RenderSettings::Current();
//   settings.fog = true;  settings.skybox = engine::Material::Create("Sky/Gradient");
#include "engine/render/Camera.h"
#include "engine/render/ColorGradient.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NearCameraFade.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"
