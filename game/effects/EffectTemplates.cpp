/*
 * Builds text pop-ups, reward coins and four confetti effects in code. Each template factory pairs
 * a name with a function that creates the objects, so the factory call itself adds nothing to the
 * world. Text and coins are made under the given parent, while confetti is made as a root in the
 * current world and scheduled for destruction after its last particle can have died.
 */
#include "game/effects/EffectTemplates.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Gradient.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Devavuzavez::Effects {

namespace {

// The parent's world comes first, so a new object shares the world of the object it hangs from.
// Without a parent, a current world must exist.
engine::World& WorldOf(engine::Transform* parent) {
    return parent ? parent->GetSceneObject().GetWorld() : *engine::World::Current();
}

// Bright party colours, picked one per particle.
engine::MinMaxGradient ConfettiColors() {
    // Fixed mode gives bands without blending. The colour keys stand 0.2 apart and end at 1, so
    // the five colours have equal shares of a random pick; both alpha keys are 1, so the particles
    // start opaque.
    engine::Gradient palette;
    palette.mode = engine::GradientMode::Fixed;
    palette.SetKeys({{{1.0f, 0.25f, 0.35f, 1.0f}, 0.2f},
                     {{1.0f, 0.8f, 0.15f, 1.0f}, 0.4f},
                     {{0.2f, 0.85f, 0.45f, 1.0f}, 0.6f},
                     {{0.25f, 0.6f, 1.0f, 1.0f}, 0.8f},
                     {{0.8f, 0.35f, 1.0f, 1.0f}, 1.0f}},
                    {{1.0f, 0.0f}, {1.0f, 1.0f}});
    engine::MinMaxGradient colors(palette);
    colors.mode = engine::MinMaxGradient::Mode::RandomColor;
    return colors;
}

engine::MinMaxGradient GoldColors() {
    return engine::MinMaxGradient(glm::vec4(1.0f, 0.72f, 0.1f, 1.0f),
                                  glm::vec4(1.0f, 0.95f, 0.55f, 1.0f));
}

// Gives the object a particle system that fires count particles in a cone of the given angle and
// shrinks each to 0.3 of its size. Particles live 2 to 3 seconds, and the destruction delays in
// BuildConfetti depend on that.
engine::ParticleSystem& AddBurst(engine::SceneObject& object, int count, float speedMin,
                                 float speedMax, float angle) {
    auto& particles = object.AddComponent<engine::ParticleSystem>();
    particles.main.duration = 1.0f;
    particles.main.loop = false;
    particles.main.startLifetime = {2.0f, 3.0f};
    particles.main.startSpeed = {speedMin, speedMax};
    particles.main.startSize = {0.12f, 0.22f};
    particles.main.startRotation = {0.0f, 360.0f};
    particles.main.startColor = ConfettiColors();
    particles.main.gravityModifier = 0.6f;
    particles.main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    particles.main.maxParticles = count;
    // No steady stream: the burst at time 0 is the whole emission unless the caller changes it,
    // and maxParticles equals count so that it just fits.
    particles.emission.rateOverTime = 0.0f;
    particles.emission.bursts = {{0.0f, count, 1, 0.01f}};
    particles.shape.shapeType = engine::ParticleSystemShapeType::Cone;
    particles.shape.radius = 0.2f;
    particles.shape.angle = angle;
    particles.sizeOverLifetime.enabled = true;
    particles.sizeOverLifetime.startMultiplier = 1.0f;
    particles.sizeOverLifetime.endMultiplier = 0.3f;
    return particles;
}

// Confetti ends itself once its longest particle has lived out.
void DestroyAfter(engine::SceneObject& object, float seconds) {
    // The object may be destroyed some other way before the delay ends. The handle then gives null
    // and nothing happens, where a captured reference would dangle.
    engine::Handle<engine::SceneObject> handle(object);
    engine::DelayedCall(seconds, [handle] {
        if (engine::SceneObject* alive = handle.Get()) {
            alive->GetWorld().Destroy(*alive);
        }
    });
}

engine::SceneObject& BuildConfetti(EffectsManager::ConfettiType type) {
    engine::World& world = *engine::World::Current();
    engine::SceneObject& root = world.CreateObject("Confetti");
    engine::Transform& transform = root.GetTransform();
    // Enough for the cases that keep it: a burst at time 0 whose particles live at most 3 seconds
    // is over before 4.
    float lifetime = 4.0f;
    switch (type) {
        case EffectsManager::ConfettiType::Confetti_1: {
            transform.SetLocalPosition({0.0f, 1.0f, 6.0f});
            transform.SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});  // straight up
            AddBurst(root, 160, 6.0f, 11.0f, 35.0f);
            break;
        }
        case EffectsManager::ConfettiType::Confetti_2: {
            transform.SetLocalPosition({0.0f, 0.0f, 6.0f});
            const float sides[] = {-1.0f, 1.0f};
            for (float side : sides) {
                engine::SceneObject& cannon = world.CreateObject("Cannon", &transform);
                // The left cannon (side -1) stands at x = -3.5 with a yaw of 90 degrees, the right
                // one at 3.5 with -90, so they face each other. As children of root they are
                // destroyed with it.
                cannon.GetTransform().SetLocalPosition({side * 3.5f, 0.0f, 0.0f});
                // Up and in towards the middle.
                cannon.GetTransform().SetLocalEulerAngles({-60.0f, -side * 90.0f, 0.0f});
                AddBurst(cannon, 110, 8.0f, 13.0f, 15.0f);
            }
            break;
        }
        case EffectsManager::ConfettiType::Confetti_3: {
            transform.SetLocalPosition({0.0f, 7.0f, 6.0f});
            auto& shower = root.AddComponent<engine::ParticleSystem>();
            shower.main.duration = 2.5f;
            shower.main.loop = false;
            shower.main.startLifetime = {3.0f, 4.0f};
            shower.main.startSpeed = {0.5f, 1.5f};
            shower.main.startSize = {0.12f, 0.2f};
            shower.main.startRotation = {0.0f, 360.0f};
            shower.main.startColor = ConfettiColors();
            shower.main.gravityModifier = 0.15f;
            shower.main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
            shower.main.maxParticles = 400;
            shower.emission.rateOverTime = 140.0f;
            shower.shape.shapeType = engine::ParticleSystemShapeType::Sphere;
            shower.shape.radius = 4.0f;
            // The last particles start at 2.5 seconds and live up to 4, so they are gone by 6.5.
            lifetime = 7.0f;
            break;
        }
        case EffectsManager::ConfettiType::Confetti_4: {
            transform.SetLocalPosition({0.0f, 0.0f, 6.0f});
            transform.SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
            auto& fountain = AddBurst(root, 40, 7.0f, 10.0f, 20.0f);
            // AddBurst's values are only a base here. Three bursts of 40 plus 120 per second over
            // 1.5 seconds make 120 + 180 = 300 particles, so the cap has to rise from AddBurst's
            // 40 or the fountain would be cut short.
            fountain.main.duration = 1.5f;
            fountain.main.startColor = GoldColors();
            fountain.main.startSize = {0.15f, 0.3f};
            fountain.main.maxParticles = 300;
            fountain.emission.rateOverTime = 120.0f;
            fountain.emission.bursts = {{0.0f, 40, 3, 0.4f}};
            // Emission ends at 1.5 seconds and AddBurst's longest life is 3, so the last particle
            // is gone by 4.5.
            lifetime = 5.0f;
            break;
        }
    }
    DestroyAfter(root, lifetime);
    return root;
}

}  // namespace

EffectTemplate<TextPopUp> TextPopUpTemplate(engine::AssetRef<TextPopUpSettings> settings) {
    return EffectTemplate<TextPopUp>(
        "TextPopUp", [settings](engine::Transform* parent) -> TextPopUp& {
            engine::SceneObject& object = WorldOf(parent).CreateObject("TextPopUp", parent);
            auto& rect = engine::ui::EnsureRectTransform(object);
            rect.SetSizeDelta({700.0f, 180.0f});
            auto& text = object.AddComponent<engine::ui::Text>();
            text.SetFontSize(110.0f);
            text.SetBold(true);
            text.SetWordWrap(false);
            text.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
            text.SetOutlineColor({0.12f, 0.08f, 0.2f, 1.0f});
            text.SetOutlineWidth(6.0f);
            auto& popUp = object.AddComponent<TextPopUp>();
            popUp.settings = settings;
            return popUp;
        });
}

EffectTemplate<RewardEntityComponents> RewardCoinTemplate(
    engine::AssetRef<RewardEntitySettings> settings) {
    // Drawn outside the function, so the coins of one template share a sprite and the pixel loop
    // does not run for each coin.
    std::shared_ptr<engine::ui::Sprite> coin = CoinSprite();
    return EffectTemplate<RewardEntityComponents>(
        "RewardCoin", [settings, coin](engine::Transform* parent) -> RewardEntityComponents& {
            engine::SceneObject& object = WorldOf(parent).CreateObject("RewardCoin", parent);
            auto& rect = engine::ui::EnsureRectTransform(object);
            rect.SetSizeDelta({84.0f, 84.0f});
            object.AddComponent<engine::ui::Image>().SetSprite(coin);
            auto& entity = object.AddComponent<RewardEntityComponents>();
            entity._rectTransform = rect;
            entity._settings = settings;
            return entity;
        });
}

EffectTemplate<engine::SceneObject> ConfettiTemplate(EffectsManager::ConfettiType type) {
    static const char* const names[] = {"Confetti_1", "Confetti_2", "Confetti_3", "Confetti_4"};
    // Clamping keeps the lookup inside the four names. The function below ignores its parent, so
    // confetti is made as a root.
    const auto index = std::clamp(static_cast<int>(type), 0, 3);
    return EffectTemplate<engine::SceneObject>(
        names[index],
        [type](engine::Transform*) -> engine::SceneObject& { return BuildConfetti(type); });
}

engine::FloatCurve DefaultFadeOutCurve() {
    return engine::FloatCurve({{0.0f, 0.0f}, {0.6f, 1.0f}, {1.0f, 1.0f}});
}

std::shared_ptr<engine::ui::Sprite> CoinSprite() {
    constexpr int size = 128;
    std::vector<uint8_t> pixels(static_cast<size_t>(size * size * 4));
    const float center = (size - 1) * 0.5f;
    const float radius = size * 0.5f - 2.0f;
    auto mix = [](glm::vec3 a, glm::vec3 b, float t) { return a + (b - a) * t; };
    const glm::vec3 rim(0.78f, 0.47f, 0.05f);
    const glm::vec3 face(1.0f, 0.78f, 0.16f);
    const glm::vec3 light(1.0f, 0.95f, 0.6f);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = x - center;
            const float dy = y - center;
            // Scaled so that 1 is the coin's edge, 62 pixels out: the rim starts at 0.84, about 52
            // pixels, and the inner ring lies between about 41 and 45.
            const float r = std::sqrt(dx * dx + dy * dy) / radius;
            // Lit from the top left: rows go top-down here.
            const float shade = std::clamp(0.5f - (dx + dy) / (2.8f * radius), 0.0f, 1.0f);
            // shade is 0.5 in the middle, about 1 at the upper left edge (0.5 + 1.41 / 2.8) and
            // about 0 at the lower right.
            glm::vec3 color = mix(face, light, shade * 0.6f);
            if (r > 0.84f) {
                color = mix(rim, face, shade * 0.5f);
            } else if (r > 0.66f && r < 0.72f) {
                color = mix(rim, face, 0.35f);
            }
            // A raised star-like diamond in the middle.
            if (std::abs(dx) + std::abs(dy) < radius * 0.34f) {
                color = mix(color, light, 0.55f);
            }
            // Alpha is the distance to the edge in pixels, capped at 1: half a pixel inside gives
            // 0.5, which smooths the outline, and outside gives 0.
            const float alpha = std::clamp((1.0f - r) * radius, 0.0f, 1.0f);
            uint8_t* p = &pixels[static_cast<size_t>((y * size + x) * 4)];
            // The colours are mixes of values from 0 to 1 with weights in the same range, so the
            // products fit a byte.
            p[0] = static_cast<uint8_t>(color.r * 255.0f);
            p[1] = static_cast<uint8_t>(color.g * 255.0f);
            p[2] = static_cast<uint8_t>(color.b * 255.0f);
            p[3] = static_cast<uint8_t>(alpha * 255.0f);
        }
    }
    return engine::ui::Sprite::FromPixels(size, size, pixels.data(), "coin");
}

}  // namespace Devavuzavez::Effects
