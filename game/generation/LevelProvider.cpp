/*
 * Turns a level number into a template by passing it from the provider through the adapter to
 * LevelSelector. The selector owns the random state, while the level lists and the rotation memory
 * stay in the provider. Initialize has to come first, since Provide and the adapter's Select throw
 * as long as they have no selector.
 */
#include "game/generation/LevelProvider.h"

#include "engine/core/Errors.h"
#include "game/generation/LevelNumber.h"

namespace Devavuzavez::Core {

void LevelSelector::Initialize(LevelProvider& levelProvider) {
    Selector::Initialize(levelProvider);
    InitRandomState();
}

SceneTemplate LevelSelector::Select() {
    return Select(CurrentLevelNumber());
}

SceneTemplate LevelSelector::Select(int level) {
    LevelProvider* owner = provider.Get();
    if (!owner) {
        return {};
    }
    // With three regular levels and nonRandomProgression on, level 5 gives levels[(5 - 1) % 3],
    // the second entry, and leaves the memory alone.
    return SelectLevelInRotation(level, owner->levels, owner->specialLevels,
                                 owner->nonRandomProgression, owner->memory, randomState);
}

void LevelSelector::Reset() {
    throw engine::NotImplemented("the level rotation cannot be reset");
}

void LevelSelector::InitRandomState() {
    randomState = SeededState(RANDOM_SEED);
}

SceneTemplate LevelSelectorAdapter::Select(int level) {
    if (!Selector) {
        throw engine::Argument("selector adapter used before Initialize");
    }
    return Selector->Select(level);
}

void LevelSelectorAdapter::Initialize(LevelProvider& provider) {
    Selector = std::make_unique<LevelSelector>();
    SelectorAdapter::Initialize(provider);
}

void LevelProvider::Initialize() {
    if (!selector) {
        // The adapter holds no settings of its own yet: a copy is a new one of its type.
        selector = std::make_shared<LevelSelectorAdapter>();
    }
    Provider::Initialize();
}

SceneTemplate LevelProvider::Provide(int level) {
    if (!selector) {
        throw engine::Argument("level provider used before Initialize");
    }
    return selector->Select(level);
}

}  // namespace Devavuzavez::Core
