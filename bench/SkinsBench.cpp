/*
 * Measures blending two skins, once into a newly made skin and once into a reused one, and handing
 * a blended skin to many setters in a world. MakeTags builds the tag lists, and MakeSkin
 * initialises a skin from them and fills its colours and gradients. The blend tests sweep the
 * blend factor, while the apply test makes one blend up front and times only the event that passes
 * it on.
 */
#include "engine/core/Core.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/Prefs.h"
#include "game/skins/Skin.h"
#include "game/skins/SkinSetter.h"
#include "game/skins/SkinsManager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using Devavuzavez::Core::Skin;
using Devavuzavez::Core::SkinsManager;
using Devavuzavez::Core::SkinsTagManager;
using Devavuzavez::Core::SkinTag;

std::shared_ptr<SkinsTagManager> MakeTags(int colors, int gradients) {
    auto tags = std::make_shared<SkinsTagManager>();
    // The not-set tags go in ahead of the numbered ones; BM_SkinApply counts on this when it picks
    // its colours from index 1 upwards.
    tags->colorSkinTagsContainer.Add(SkinTag::NotSetColor, true);
    tags->gradientSkinTagsContainer.Add(SkinTag::NotSetGradient, true);
    tags->spriteSkinTagsContainer.Add(SkinTag::NotSetSprite, true);
    for (int i = 0; i < colors; ++i) {
        tags->colorSkinTagsContainer.Add(
            SkinTag("SkinColour" + std::to_string(i), SkinTag::SkinTagType::Color), true);
    }
    for (int i = 0; i < gradients; ++i) {
        tags->gradientSkinTagsContainer.Add(
            SkinTag("SkinGradient" + std::to_string(i), SkinTag::SkinTagType::Gradient), true);
    }
    return tags;
}

std::shared_ptr<Skin> MakeSkin(const SkinsTagManager& tags, float shade) {
    auto skin = std::make_shared<Skin>();
    // Must come before the loops, which only overwrite entries that the skin already has.
    skin->Initialize(tags);
    for (auto& entry : skin->Colors) {
        // Shades 0.2 and 0.8 give (0.2, 0.8, 0.5) and (0.8, 0.2, 0.5), so a blend of the two has
        // red and green to change.
        entry.Color = {shade, 1.0f - shade, 0.5f, 1.0f};
    }
    for (auto& entry : skin->Gradients) {
        entry.Gradient.SetKeys({{engine::Color(shade, 0, 0), 0.0f},
                                {engine::Color(0, shade, 0), 0.4f},
                                {engine::Color(0, 0, shade), 1.0f}},
                               {{1.0f, 0.0f}, {0.5f, 1.0f}});
    }
    return skin;
}

// A blend of two skins of N colour and 8 gradient tags, as a new skin (as Skin::Lerp gives it).
void BM_SkinLerp(benchmark::State& state) {
    auto tags = MakeTags(static_cast<int>(state.range(0)), 8);
    auto left = MakeSkin(*tags, 0.2f);
    auto right = MakeSkin(*tags, 0.8f);
    float t = 0.0f;
    for (auto _ : state) {
        auto blended = Skin::Lerp(*left, *right, t, tags.get());
        benchmark::DoNotOptimize(blended.get());
        // The test looks at the old t, so each sweep passes one value slightly above 1 to the
        // blend before going back to 0.
        t = t > 1.0f ? 0.0f : t + 0.01f;
    }
}
BENCHMARK(BM_SkinLerp)->Arg(32);

// The same blend into a skin the skins manager reuses from step to step.
void BM_SkinLerpInto(benchmark::State& state) {
    auto tags = MakeTags(static_cast<int>(state.range(0)), 8);
    auto left = MakeSkin(*tags, 0.2f);
    auto right = MakeSkin(*tags, 0.8f);
    // Lives outside the loop, so every iteration writes into the same skin; this is the difference
    // from BM_SkinLerp.
    Skin blended;
    float t = 0.0f;
    for (auto _ : state) {
        Skin::LerpInto(*left, *right, t, tags.get(), blended);
        benchmark::DoNotOptimize(blended.Colors.data());
        t = t > 1.0f ? 0.0f : t + 0.01f;
    }
}
BENCHMARK(BM_SkinLerpInto)->Arg(32);

// One blend step raised to N started setters, each writing two colours into its renderer's
// own material.
void BM_SkinApply(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    // Store and binding are declared before the world, so they exist for as long as the manager
    // and setters do.
    engine::KeyValueStore store;
    engine::PrefsBinding binding(store);
    engine::World world;
    auto tags = MakeTags(32, 8);
    auto& manager = world.CreateObject("Skins").AddComponent<SkinsManager>();
    manager.skinsTagManager = engine::AssetRef<SkinsTagManager>("", tags);
    manager.skins = {MakeSkin(*tags, 0.2f), MakeSkin(*tags, 0.8f)};
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::SceneObject& object = world.CreateObject("Cube");
        object.AddComponent<engine::MeshRenderer>();
        auto& setter = object.AddComponent<SkinSetter>();
        auto* module = setter.GetModule<SkinSetterModuleRenderer>();
        module->skinChangeType = SkinChangeType::Lerp;
        // Index 0 is the not-set tag, so picks run from 1 to 32. The offset of 7 makes the two
        // colours of a setter differ: i = 30 takes 31 and 6.
        module->baseColorType = tags->colorSkinTagsContainer.skinTags[1 + i % 32];
        module->emissionColorType = tags->colorSkinTagsContainer.skinTags[1 + (i + 7) % 32];
    }
    // Lets the setters start before the event is first raised.
    world.Step();
    // Blended once outside the loop, so the cost of Lerp stays out of the result.
    auto step = Skin::Lerp(*manager.skins[0], *manager.skins[1], 0.5f, tags.get());
    for (auto _ : state) {
        manager.OnLerpingSkinChange.Invoke(step.get());
    }
    engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_SkinApply)->Arg(300);

}  // namespace
