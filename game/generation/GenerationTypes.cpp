/*
 * Ties the type names used in scene data to the C++ classes behind them. Value records and adapter
 * assets are registered first, then the components that hold or refer to them, and last the level,
 * preloader and score components. The strings are the link to saved data: renaming a class here is
 * harmless as long as its string stays, while changing a string cuts off the files that use it.
 */
#include "game/generation/GenerationTypes.h"

#include "engine/data/TypeBuilder.h"
#include "game/generation/AmountGenerationModifier.h"
#include "game/generation/CountBasedCollectorModifier.h"
#include "game/generation/DefaultCollector.h"
#include "game/generation/DefaultGenerator.h"
#include "game/generation/DefaultProvider.h"
#include "game/generation/DestructionGenerationManagerModifier.h"
#include "game/generation/DistanceBasedCollectorModifier.h"
#include "game/generation/DoublePointIntervalComponent.h"
#include "game/generation/EndlessGenerationManagerModifier.h"
#include "game/generation/GenerationManager.h"
#include "game/generation/LevelGenerationManager.h"
#include "game/generation/ObjectGenerationManagerModifier.h"
#include "game/level/LevelController.h"
#include "game/level/Preloader.h"
#include "game/ui/ScoreManager.h"

namespace Devavuzavez::Core {

void RegisterGenerationTypes() {
    // Records are plain values stored inside component fields: this one fills the specialPieces
    // list of DefaultProvider, and the next is the interval of DoublePointIntervalComponent.
    engine::RegisterRecord<SpecialPiece<SceneTemplate>>("SpecialPiece");
    engine::RegisterRecord<DoublePointInterval>("DoublePointInterval");

    // The adapters as assets, so that scenes can name them; neither has settings yet.
    engine::RegisterAsset<LevelSelectorAdapter>("LevelSelectorAdapter",
                                                [](engine::TypeBuilder<LevelSelectorAdapter>&) {});
    // A generator's positionerAdapter field refers to an asset of this type.
    engine::RegisterAsset<DefaultPositionerAdapter>(
        "DefaultPositionerAdapter", [](engine::TypeBuilder<DefaultPositionerAdapter>&) {});

    engine::RegisterComponent<DefaultCollector>("DefaultCollector");
    engine::RegisterComponent<DoublePointIntervalComponent>("DoublePointIntervalComponent");
    engine::RegisterComponent<DefaultProvider>("DefaultProvider");
    engine::RegisterComponent<DefaultGenerator>("DefaultGenerator");
    // The empty argument list picks the default manager of scene objects; the generic
    // five-parameter form is an abstract base and cannot be registered itself.
    engine::RegisterComponent<GenerationManager<>>("GenerationManager");
    engine::RegisterComponent<LevelProvider>("LevelProvider");
    engine::RegisterComponent<LevelGenerator>("LevelGenerator");
    engine::RegisterComponent<LevelGenerationManager>("LevelGenerationManager");

    engine::RegisterComponent<AmountGenerationModifier>("AmountGenerationModifier");
    engine::RegisterComponent<StartObjectGenerationManagerModifier>(
        "StartObjectGenerationManagerModifier");
    engine::RegisterComponent<FinishObjectGenerationManagerModifier>(
        "FinishObjectGenerationManagerModifier");
    engine::RegisterComponent<EndlessGenerationManagerModifier>("EndlessGenerationManagerModifier");
    engine::RegisterComponent<DestructionGenerationManagerModifier>(
        "DestructionGenerationManagerModifier");
    engine::RegisterComponent<CountBasedCollectorModifier>("CountBasedCollectorModifier");
    // Counterpart of endless generation. With the default distances, that modifier extends the
    // chain while its end is closer than 100 to the camera target, and this one removes the oldest
    // pieces while they are farther than 40.
    engine::RegisterComponent<DistanceBasedCollectorModifier>("DistanceBasedCollectorModifier");

    engine::RegisterComponent<LevelController>("LevelController");
    engine::RegisterComponent<PreloaderManager>("PreloaderManager");
    engine::RegisterComponent<ScoreManager>(
        "ScoreManager", [](engine::TypeBuilder<ScoreManager>& t) {
            // The field is described here at registration; its string is the key that scene data
            // uses for the setting.
            t.Field("keepsBestScore", &ScoreManager::keepsBestScore)
                .Tooltip(
                    "off: a scene that plays for points of its own (the examples) never "
                    "touches the saved best score");
        });
}

}  // namespace Devavuzavez::Core
