#pragma once
// The engine's data layer: field reflection of components, assets and records; JSON assets
// loaded once and shared; templates and scenes read from files; instantiation that remaps
// references into the copy; saving; validation.
//
// A type describes its fields once, next to them:
//
//   struct JumpSettings {
//       float JumpDuration = 1.5f;  // defaults are what a new object holds
//       int Flips = 1;
//       static void Describe(engine::TypeBuilder<JumpSettings>& type) {
//           type.Field("JumpDuration", &JumpSettings::JumpDuration).Min(0.0f).Tooltip("seconds");
//           type.Field("Flips", &JumpSettings::Flips).Range(0, 4);
//       }
//   };
//
// and is registered once at start-up under the name files use (a describe function can
// stand in for the member when the class cannot be touched):
//
//   engine::RegisterAsset<JumpSettings>("JumpSettings");
//   engine::RegisterComponent<PlayerRider>("PlayerRider");
//   engine::RegisterEnum<CameraImpulseType>("CameraImpulseType",
//       {{"Light", CameraImpulseType::Light}, {"Medium", CameraImpulseType::Medium}});
//
// Then:
//
//   engine::DataReport report;
//   auto jump = engine::AssetDatabase::Main().Load<JumpSettings>("settings/jump.json", report);
//   auto level = engine::AssetDatabase::Main().LoadTemplate("levels/level1.json", report);
//   engine::SceneObject& copy = engine::Instantiate(*level, parent);
//   std::string text = engine::ToJsonText(skin);  // and FromJsonText(skin, text, report)
//
// Field types: bool, integers, float, double, std::string, registered enums, glm::vec2/3/4,
// glm::quat (Euler degrees in files), colours (glm::vec4 with AsColor(), or any type with a
// ColorAdapter), gradients and float curves (through GradientAdapter / CurveAdapter),
// std::vector of any of these, described records, Handle<SceneObject / Transform / a
// component> (a path inside the same template), AssetRef<T> (another asset file or an
// ObjectTemplate) and AssetPath (any file under assets/). The file formats are in
// assets/README.md.
#include "engine/data/Adapters.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/AssetRef.h"
#include "engine/data/DataError.h"
#include "engine/data/FieldMeta.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Json.h"
#include "engine/data/ObjectTemplate.h"
#include "engine/data/SceneFiles.h"
#include "engine/data/Serialize.h"
#include "engine/data/TypeBuilder.h"
#include "engine/data/TypeInfo.h"
