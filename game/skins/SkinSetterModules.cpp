// Every module kind's SkinSetterModule<T>, instantiated once beside its component's header.
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/skins/SkinSetterModuleImpl.h"

// Explicit instantiation emits the template's members here, so the full component types must be
// included above. The module headers that declare theirs extern depend on this list: dropping an
// entry they use leaves unresolved symbols at link time.
template class SkinSetterModule<engine::Camera>;
template class SkinSetterModule<engine::ui::Graphic>;
template class SkinSetterModule<engine::Light>;
template class SkinSetterModule<engine::Material>;
// The skinned mesh module uses this one, though its header has no extern declaration for it.
template class SkinSetterModule<engine::MeshRenderer>;
template class SkinSetterModule<engine::ParticleSystem>;
template class SkinSetterModule<engine::Renderer>;
template class SkinSetterModule<engine::SceneRenderSettings>;
template class SkinSetterModule<engine::SpriteRenderer>;
template class SkinSetterModule<engine::ui::Text>;
template class SkinSetterModule<engine::TrailRenderer>;
