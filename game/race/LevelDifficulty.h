#pragma once
#include "engine/core/Component.h"
#include "game/core/GameSettingsAssets.h"

#include <memory>

class BotBehaviour;

// How hard a level plays at the level number it was generated for. Templates come round again
// as the level number climbs, so the same track has to get harder the later it comes: pieces
// with a DifficultyGate join from their first level on, and the bots ride faster. The catch-up
// rules stay as they are; only the speeds they pick from rise.
//   level 1 .. easiestLevel: the template's own pace; hardestLevel and later: all the gains.
class LevelDifficulty : public engine::Component {
public:
    int easiestLevel = 1;
    int hardestLevel = 40;
    // Top speed bots gain over their template's at the hardest level, and what they have over
    // it at every level of this track (less than 0: slower).
    float botMaxSpeedGain = 2.0f;
    float botMaxSpeedShift = 0.0f;
    // Catch-up top speed (a bot far behind the player): at the easiest and the hardest level.
    float botSpeedUpSpeed = 27.0f;
    float botSpeedUpSpeedHardest = 30.0f;
    // How fast bots slide to their next lane, and how often they pick one: later bots weave less
    // and so run into fewer obstacles.
    float botChangeDirectionDelay = 2.0f;
    float botChangeDirectionDelayHardest = 3.0f;
    // How many sideways targets a bot weighs for a clear way ahead (1: a blind pick), at the
    // easiest and the hardest level: later bots ride into fewer obstacles.
    int botLookAheadChoices = 1;
    int botLookAheadChoicesHardest = 1;
    float botLookAheadDistance = 50.0f;
    // How near an obstacle on its way makes a looking bot pick anew (0: only after its delay).
    float botLookAgainDistance = 0.0f;
    // How quickly bots slide to their sideways target (the bot's own default: 1).
    float botTurnSpeed = 1.0f;

    // How the bots keep the race close, the same at every level (the bot's own defaults: 5,
    // 0.5, 0 and 15): how far behind the player a bot catches up, what share of its top speed
    // a bot ahead eases to and from how far ahead, and how far ahead a hidden bot lets go of
    // the throttle.
    float botCatchUpDistance = 5.0f;
    float botAheadSpeedFactor = 0.5f;
    float botAheadEaseDistance = 0.0f;
    float botMinDistanceToStop = 15.0f;
    // Whether the catch-up and the easing follow the player's recent pace, and by how much a
    // bot far behind may ride faster than it (BotBehaviour's followsPlayerPace).
    bool botFollowsPlayerPace = false;
    float botCatchUpPaceMargin = 2.0f;

    // Each bot after the first rides this much slower (a share of its top speed): the field
    // spreads out instead of crossing the line in one bunch.
    float botSpread = 0.03f;

    // The level number of the nearest LevelInfo above (1 when the level was not generated).
    int Level() const;
    // 0 at easiestLevel and before, 1 at hardestLevel and after, linear between.
    float Amount() const;
    static float AmountAt(int level, int easiest, int hardest);
    // A value that goes from `easiest` at the easiest level to `hardest` at the hardest one.
    float AtThisLevel(float easiest, float hardest) const;

    // The settings of bot number botIndex (from 0) for this level: a copy of base (or the
    // defaults) with its top speed.
    std::shared_ptr<TransportSettings> BotTransport(const TransportSettings* base,
                                                    int botIndex = 0) const;
    // The catch-up, easing and wandering of bot number botIndex made for this level.
    void ApplyTo(BotBehaviour& bot, int botIndex = 0) const;
    float BotPace(int botIndex) const;
};

// Keeps its object in the level only from a given level number on: a row of obstacles or a
// tighter passage that later levels add to a template.
class DifficultyGate : public engine::Component {
public:
    int fromLevel = 1;

    // Whether the piece rides along at this level number.
    bool IsOpenAt(int level) const { return level >= fromLevel; }
    void Start() override;
};
