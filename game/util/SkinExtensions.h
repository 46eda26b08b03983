#pragma once
#include "game/skins/SkinTag.h"

namespace engine {
class Camera;
class ParticleSystem;
class Renderer;
class SpriteRenderer;
class TrailRenderer;
namespace ui {
class Graphic;
class Text;
}  // namespace ui
}  // namespace engine

// Skin shortcuts: each takes the component's SkinSetter (adding one when there is none), the
// setter's module for that kind of component (adding it when missing) and writes the tag,
// which shows the active skin at once.
//
//   CameraExtensions::SkinSetBackgroundColorType(camera, skyTag);
namespace Devavuzavez::Assistance {

struct CameraExtensions {
    static void SkinSetBackgroundColorType(engine::Camera& camera, const Core::SkinTag& skinTag);
};

struct GraphicExtensions {
    static void SkinSetColorType(engine::ui::Graphic& graphic, const Core::SkinTag& skinTag);
};

struct RendererExtensions {
    static void SkinSetBaseColorType(engine::Renderer& renderer, const Core::SkinTag& skinTag);
    static void SkinSetEmissionColorType(engine::Renderer& renderer, const Core::SkinTag& skinTag);
};

struct SpriteRendererExtensions {
    static void SkinSetColorType(engine::SpriteRenderer& renderer, const Core::SkinTag& skinTag);
    static void SkinSetSpriteType(engine::SpriteRenderer& renderer, const Core::SkinTag& skinTag);
};

struct TextExtensions {
    static void SkinSetOutlineColorType(engine::ui::Text& text, const Core::SkinTag& skinTag);
};

struct TrailRendererExtensions {
    static void SkinSetGradientType(engine::TrailRenderer& trail, const Core::SkinTag& skinTag);
};

struct ParticleSystemExtensions {
    static void SkinSetStartColorType(engine::ParticleSystem& particles,
                                      const Core::SkinTag& skinTag);
    static void SkinSetGradientColorOverLifetimeType(engine::ParticleSystem& particles,
                                                     const Core::SkinTag& skinTag);
    static void SkinSetGradientColorBySpeedType(engine::ParticleSystem& particles,
                                                const Core::SkinTag& skinTag);
};

}  // namespace Devavuzavez::Assistance
