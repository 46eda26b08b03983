#pragma once
#include "engine/core/Random.h"
#include "game/generation/ObjectProvider.h"
#include "game/generation/PieceRotation.h"
#include "game/generation/ProviderRules.h"
#include "game/generation/SpecialPiece.h"

#include <functional>
#include <vector>

namespace Devavuzavez::Core {

class LevelManager;

// Hands out the pieces of a chain: each position gets a piece that has not been used for a
// long time, with special pieces at given positions. The choice is seeded from the clock, or
// from the level number when KeepSameLevels is set, so that a level gets the same chain every
// time it is played.
class DefaultProvider : public ObjectProvider {
public:
    class Selector final : public ObjectSelector {
    public:
        ~Selector() override;
        // The provider must be a DefaultProvider (engine::InvalidCast otherwise).
        void Initialize(ObjectProvider& provider) override;
        // Restarts the choice with a new seed; the chain position stays.
        void Init();
        SceneTemplate Select() override;
        void Reset() override { pieceNumber = 1; }

        int PieceNumber() const { return pieceNumber; }

    private:
        void Subscribe();
        void Unsubscribe();

        engine::Handle<DefaultProvider> defaultProvider;
        engine::Random::State randomState{};
        int pieceNumber = 1;
        engine::Handle<LevelManager> levelManager;
    };

    template <class TBuilder>
    static void Describe(TBuilder& type) {
        type.Field("pieces", &DefaultProvider::pieces).Rule(&AtLeastOneTemplate);
        type.Field("specialPieces", &DefaultProvider::specialPieces);
        type.Field("KeepSameLevels", &DefaultProvider::KeepSameLevels);
    }

    void Initialize() override;

    std::vector<SceneTemplate>& Pieces() { return pieces; }
    std::vector<SpecialPiece<SceneTemplate>>& SpecialPieces() { return specialPieces; }

    bool KeepSameLevels = false;

    // The clock's millisecond part, 0 to 999, that seeds a chain when KeepSameLevels is off.
    // Tests replace it.
    static std::function<int()> ClockMilliseconds;

private:
    friend class Selector;

    std::vector<SceneTemplate> pieces;
    std::vector<SpecialPiece<SceneTemplate>> specialPieces;
    // occurrency and map of the rotation.
    RotationMemory<SceneTemplate> memory;
};

}  // namespace Devavuzavez::Core
