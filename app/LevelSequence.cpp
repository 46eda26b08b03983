/*
 * Prints which level template is chosen for each number in a range, without creating a world or a
 * window. PrintLevelSequence checks the range, registers the types the files need, and searches
 * the assets for a level provider. It then asks the game's own selection function for one level
 * after another, handing the same rotation memory and random state to each call. Levels go to the
 * given stream, complaints to standard error.
 */
#include "app/LevelSequence.h"

#include "engine/core/Errors.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/ObjectTemplate.h"
#include "game/GameTypes.h"
#include "game/generation/GenerationTypes.h"
#include "game/generation/LevelProvider.h"
#include "game/generation/PieceRotation.h"

#include <iostream>
#include <ostream>
#include <vector>

namespace app {

namespace {

using Devavuzavez::Core::LevelProvider;

// The level provider set up in a scene or template file, if it has one.
const LevelProvider* FindLevelProvider(const engine::ObjectTemplate& objects) {
    // The result points into the template's own prototype, so it is valid only while that template
    // lives.
    for (const auto& entry : objects.Components()) {
        if (const auto* provider = dynamic_cast<const LevelProvider*>(entry.prototype.get())) {
            return provider;
        }
    }
    return nullptr;
}

// The game scene's level provider: a scene with build index 1 first, then any scene, then any
// template that holds one.
const LevelProvider* FindGameLevelProvider(engine::AssetDatabase& assets,
                                           std::shared_ptr<const engine::ObjectTemplate>& keep,
                                           engine::DataReport& faults) {
    // Files are tried in listing order. A scene with build index 1 ends the search at once;
    // otherwise the best candidate so far is remembered. Load faults are gathered along the way,
    // and a file without objects is passed over.
    const LevelProvider* fallback = nullptr;
    std::shared_ptr<const engine::ObjectTemplate> fallbackFile;
    for (const std::string& path : assets.ListFiles()) {
        engine::DataReport report;
        const engine::LoadedFile& file = assets.Load(path, report);
        faults.Append(report);
        if (!file.objects) {
            continue;
        }
        const LevelProvider* provider = FindLevelProvider(*file.objects);
        if (!provider) {
            continue;
        }
        const bool gameScene =
            file.kind == engine::LoadedFile::Kind::Scene && file.objects->BuildIndex() == 1;
        if (gameScene) {
            // Shares ownership with the caller, since the provider returned lives inside this
            // template.
            keep = file.objects;
            return provider;
        }
        // A scene replaces a template but not an earlier scene: with a template, scene A and scene
        // B in that order, A is kept. fallbackFile is read only once a fallback exists.
        const bool better =
            !fallback || (file.kind == engine::LoadedFile::Kind::Scene &&
                          fallbackFile->GetKind() != engine::ObjectTemplate::Kind::Scene);
        if (better) {
            fallback = provider;
            fallbackFile = file.objects;
        }
    }
    keep = fallbackFile;
    return fallback;
}

}  // namespace

int PrintLevelSequence(int first, int last, const std::string& assetsDir, std::ostream& out) {
    // The difference is one less than the number of levels, hence >=: 1-1000000 gives 999999 and
    // passes, 1-1000001 gives 1000000 and is refused.
    if (first < 1 || last < first || static_cast<long long>(last) - first >= kMaxSequenceLevels) {
        std::cerr << "monoride: --print-level-sequence needs 1 <= A <= B with at most "
                  << kMaxSequenceLevels << " levels, got " << first << "-" << last << "\n";
        return 2;
    }
    // Every type of the game, so that the whole game scene loads.
    RegisterGameTypes();
    Devavuzavez::Core::RegisterGenerationTypes();
    engine::AssetDatabase assets(assetsDir.empty() ? engine::AssetDatabase::DefaultRoot()
                                                   : std::filesystem::path(assetsDir));
    std::shared_ptr<const engine::ObjectTemplate> scene;
    engine::DataReport faults;
    const LevelProvider* provider = FindGameLevelProvider(assets, scene, faults);
    if (!provider) {
        std::cerr << "monoride: no level list (a LevelProvider) found in the scenes under "
                  << assets.Root().string() << "\n";
        // Load faults are shown only here, where they may explain the missing provider; when one
        // is found they are not reported.
        if (!faults.Ok()) {
            std::cerr << faults.ToString() << "\n";
        }
        return 1;
    }
    // A fresh rotation, as a new run of the game has it.
    Devavuzavez::Core::RotationMemory<Devavuzavez::Core::SceneTemplate> memory;
    // The random state starts from a fixed seed, not from the clock or the --seed option.
    engine::Random::State random =
        Devavuzavez::Core::SeededState(Devavuzavez::Core::LevelSelector::RANDOM_SEED);
    try {
        // The counter is wider than int, so stepping past a `last` of INT_MAX does not overflow.
        for (long long level = first; level <= last; ++level) {
            const Devavuzavez::Core::SceneTemplate chosen =
                Devavuzavez::Core::SelectLevelInRotation(
                    static_cast<int>(level), provider->Levels(), provider->SpecialLevels(),
                    provider->NonRandomProgression(), memory, random);
            out << level << ' ' << Devavuzavez::Core::TemplateName(chosen) << '\n';
        }
    } catch (const engine::IndexOutOfRange&) {
        // Lines printed before the exception stay in the output, so exit code 1 can follow a
        // partial list.
        std::cerr << "monoride: the level list has no level to play\n";
        return 1;
    }
    return 0;
}

}  // namespace app
