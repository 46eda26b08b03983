#pragma once
#include "engine/core/Random.h"
#include "game/generation/PieceRotation.h"
#include "game/generation/Provider.h"
#include "game/generation/ProviderRules.h"
#include "game/generation/SceneTemplate.h"
#include "game/generation/SelectorAdapter.h"
#include "game/generation/SpecialPiece.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Devavuzavez::Core {

class LevelProvider;

// Chooses the template of a level number by a rotation with a fixed seed (501): the first
// pass plays the levels in list order, later levels come from the half that waited longest,
// and special levels take over at their indices. Level N gets the same template in every run,
// whatever level is asked for first.
class LevelSelector final : public Core::Selector<LevelProvider, SceneTemplate, SceneTemplate> {
public:
    static constexpr uint32_t RANDOM_SEED = 501;

    void Initialize(LevelProvider& levelProvider) override;
    // The template of the current level number.
    SceneTemplate Select() override;
    // The template of `level`; none below 1.
    SceneTemplate Select(int level);
    // The sequence cannot be restarted: engine::NotImplemented.
    void Reset() override;
    void InitRandomState();

private:
    SceneTemplate PlayableOrNext(const SceneTemplate& chosen,
                                 const std::vector<SceneTemplate>& levels, int level);

    engine::Random::State randomState{};
    std::set<std::string> reportedBroken;  // paths of broken templates, each logged once
};

// Wraps the level selector so that a provider can refer to it as an asset. A kind of adapter
// of its own (registered with this one as its base) may choose differently.
class LevelSelectorAdapter
    : public SelectorAdapter<LevelSelector, LevelProvider, SceneTemplate, SceneTemplate> {
public:
    virtual SceneTemplate Select(int level);
    using SelectorAdapter::Select;
    // Creates a new LevelSelector and initialises it with the provider.
    void Initialize(LevelProvider& provider) override;
    // A fresh adapter of the same kind with the same settings, its selector not yet made: what
    // a provider works on, so that two providers of one asset never share a rotation.
    virtual std::shared_ptr<LevelSelectorAdapter> Copy() const;
};

// Holds the level templates and answers which one is played as level N.
class LevelProvider final : public Provider<LevelProvider, LevelSelectorAdapter, SceneTemplate> {
public:
    template <class TBuilder>
    static void Describe(TBuilder& type) {
        type.Field("levels", &LevelProvider::levels).Rule(&AtLeastOneTemplate);
        type.Field("specialLevels", &LevelProvider::specialLevels);
        type.Field("nonRandomProgression", &LevelProvider::nonRandomProgression);
        type.Field("selector", &LevelProvider::selectorAdapter)
            .Tooltip("a LevelSelectorAdapter asset; each provider works on its own copy");
    }

    // Takes its own copy of the adapter set in the scene (of the kind the scene names), so that
    // two providers never share a rotation; with none set there (or by SetSelector) it makes
    // a LevelSelectorAdapter.
    void Initialize() override;
    using Provider::Provide;
    SceneTemplate Provide(int level);

    bool NonRandomProgression() const { return nonRandomProgression; }
    void SetNonRandomProgression(bool value) { nonRandomProgression = value; }
    std::vector<SceneTemplate>& Levels() { return levels; }
    const std::vector<SceneTemplate>& Levels() const { return levels; }
    std::vector<SpecialPiece<SceneTemplate>>& SpecialLevels() { return specialLevels; }
    const std::vector<SpecialPiece<SceneTemplate>>& SpecialLevels() const { return specialLevels; }

private:
    friend class LevelSelector;

    engine::AssetRef<LevelSelectorAdapter> selectorAdapter;
    std::vector<SceneTemplate> levels;
    std::vector<SpecialPiece<SceneTemplate>> specialLevels;
    bool nonRandomProgression = false;
    // occurrency and map of the rotation; they live as long as the provider.
    RotationMemory<SceneTemplate> memory;
};

}  // namespace Devavuzavez::Core
