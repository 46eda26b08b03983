/*
 * Turns a level number into the template to play. The provider passes each request to its adapter,
 * which forwards it to the selector it owns; the selector asks the shared rotation and swaps a
 * template that will not load for another from the list. The provider holds the lists and the
 * rotation's memory, while the selector holds the random state that extends it. Initialize must
 * come before Provide(int), which throws while there is no selector.
 */
#include "game/generation/LevelProvider.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "game/generation/LevelNumber.h"

#include <typeinfo>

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
    // Extending the rotation also fills every earlier index, so asking for level 5 first still
    // settles 1 to 4 in order. With nonRandomProgression, three levels and level 5, the result is
    // levels[(5 - 1) % 3], the second entry.
    const SceneTemplate chosen =
        SelectLevelInRotation(level, owner->levels, owner->specialLevels,
                              owner->nonRandomProgression, owner->memory, randomState);
    return PlayableOrNext(chosen, owner->levels, level);
}

SceneTemplate LevelSelector::PlayableOrNext(const SceneTemplate& chosen,
                                            const std::vector<SceneTemplate>& levels, int level) {
    if (chosen.Path().empty() || chosen.Get() || levels.empty()) {
        return chosen;
    }
    // A template that does not load (its faults are in the log, as --check-assets shows
    // them) is skipped: the next one of the list that loads is played instead, the same one
    // in every run.
    size_t start = 0;
    // A template missing from the list, as a special level may be, leaves start at 0.
    for (size_t i = 0; i < levels.size(); ++i) {
        if (levels[i].Path() == chosen.Path()) {
            start = i;
            break;
        }
    }
    // Wraps around: with three levels and start 2 it tries 0, 1, then 2. The rotation's memory
    // still records the original choice, so later picks are unaffected.
    for (size_t step = 1; step <= levels.size(); ++step) {
        const SceneTemplate& candidate = levels[(start + step) % levels.size()];
        if (candidate.Get()) {
            if (reportedBroken.insert(chosen.Path()).second) {
                engine::Log::Error(
                    "Level template {} cannot be played; it is skipped (level {} "
                    "plays {})",
                    chosen.Path(), level, candidate.Path());
            }
            return candidate;
        }
    }
    if (reportedBroken.insert(chosen.Path()).second) {
        engine::Log::Error(
            "Level template {} cannot be played and no other level can; it is "
            "skipped",
            chosen.Path());
    }
    return {};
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

std::shared_ptr<LevelSelectorAdapter> LevelSelectorAdapter::Copy() const {
    return std::make_shared<LevelSelectorAdapter>();
}

void LevelProvider::Initialize() {
    if (!selector && selectorAdapter) {
        const LevelSelectorAdapter& named = *selectorAdapter;
        std::shared_ptr<LevelSelectorAdapter> copy = named.Copy();
        const LevelSelectorAdapter* made = copy.get();
        // typeid compares dynamic types, so a derived adapter that inherits Copy unchanged is
        // caught here, before selector is assigned.
        if (!made || typeid(*made) != typeid(named)) {
            // A kind that does not copy itself would quietly choose as the base does.
            throw engine::InvalidCast("the selector " + selectorAdapter.Path() +
                                      " does not copy itself as its own kind");
        }
        selector = std::move(copy);
    }
    if (!selector) {
        selector = std::make_shared<LevelSelectorAdapter>();
    }
    // Must run last, because the base initialises only a selector that is already set.
    Provider::Initialize();
}

SceneTemplate LevelProvider::Provide(int level) {
    if (!selector) {
        throw engine::Argument("level provider used before Initialize");
    }
    return selector->Select(level);
}

}  // namespace Devavuzavez::Core
