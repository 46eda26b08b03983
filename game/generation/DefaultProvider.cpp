/*
 * Seeds and steps the choice of pieces for a chain. A provider creates its selector, which on
 * initialisation ties itself to that provider, seeds its random state and then listens for level
 * changes; each change runs the same seeding again. The rotation memory lives in the provider
 * while the counter and random state live in the selector, so a restart has to touch both objects.
 */
#include "game/generation/DefaultProvider.h"

#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"
#include "game/generation/LevelNumber.h"
#include "game/level/LevelInfo.h"
#include "game/level/LevelManager.h"

#include <chrono>

namespace Devavuzavez::Core {

std::function<int()> DefaultProvider::ClockMilliseconds = [] {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // The remainder is taken on the wide count, before the narrowing to int, which the full count
    // since the epoch would overflow: 1700000123456 gives 456.
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() %
                            1000);
};

DefaultProvider::Selector::~Selector() {
    Unsubscribe();
}

void DefaultProvider::Selector::Initialize(ObjectProvider& owner) {
    auto* typed = dynamic_cast<DefaultProvider*>(&owner);
    if (!typed) {
        throw engine::InvalidCast("the default selector chooses for a DefaultProvider only");
    }
    ObjectSelector::Initialize(owner);
    // Must be set before Init, which returns without seeding when it finds no provider.
    defaultProvider = typed;
    Init();
    Subscribe();
}

void DefaultProvider::Selector::Init() {
    DefaultProvider* owner = defaultProvider.Get();
    if (!owner || owner->IsDestroyed()) {
        return;
    }
    owner->memory.occurrency.clear();
    owner->memory.map.clear();
    int seed = ClockMilliseconds();
    if (owner->KeepSameLevels) {
        // A provider inside a generated level piece follows that piece's level.
        const LevelInfo* info = owner->FindInParents<LevelInfo>(true);
        seed = info ? info->Level() : CurrentLevelNumber();
    }
    randomState = SeededState(static_cast<uint32_t>(seed));
}

SceneTemplate DefaultProvider::Selector::Select() {
    DefaultProvider* owner = defaultProvider.Get();
    if (!owner) {
        throw engine::Argument("the default selector has no provider");
    }
    SceneTemplate chosen = SelectPieceInRotation(pieceNumber, owner->pieces, owner->specialPieces,
                                                 owner->memory, randomState);
    // Advances after the choice, so the first piece after Reset is chosen as number 1, and a
    // choice that throws leaves the position unchanged.
    ++pieceNumber;
    return chosen;
}

// A new level number restarts the choice, so that the next chain is computed afresh.
void DefaultProvider::Selector::Subscribe() {
    Unsubscribe();
    if (LevelManager* manager = LevelManager::Instance()) {
        manager->OnLevelChange.Add(this, &Selector::Init);
        // Remembered so that Unsubscribe removes the handler from this same manager, whatever
        // Instance returns by then.
        levelManager = manager;
    }
}

// The selector dies with its provider; it must not stay subscribed after that.
void DefaultProvider::Selector::Unsubscribe() {
    if (LevelManager* manager = levelManager.Get()) {
        manager->OnLevelChange.Remove(this, &Selector::Init);
    }
    levelManager = nullptr;
}

void DefaultProvider::Initialize() {
    selector = std::make_shared<Selector>();
    ObjectProvider::Initialize();
}

}  // namespace Devavuzavez::Core
