#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/data/AssetRef.h"

#include "game/race/BaseCharacterBehaviour.h"

// Where a level template seats a rider. When the level starts up, the slot makes the rider
// from its template on the level's track at its own place along the path (its SplineSnap's
// distance and lane): the player, or a bot that races it in the colours of its index. The
// riders belong to the level and go with it.
class RiderSlot : public engine::Component {
public:
    enum class Kind { Player = 0, Bot = 1 };

    Kind kind = Kind::Bot;
    int botIndex = 0;  // picks the bot's colours
    engine::AssetPath playerTemplate{"templates/riders/Player.json"};
    engine::AssetPath botTemplate{"templates/riders/Bot.json"};

    // Puts the built-in player on every player rider built from now on (headless autoplay).
    static inline bool autopilot = false;

    BaseCharacterBehaviour* Rider() const { return m_rider.Get(); }
    void Start() override;

private:
    engine::Handle<BaseCharacterBehaviour> m_rider;
};
