#pragma once
#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/spline/SplinePath.h"

#include <cstdint>
#include <string>
#include <vector>

class BotBehaviour;
class LevelBehaviour;
class PlayerBehaviour;
class RaceAutopilot;

// A small but complete race level built in code: a gently curving, rolling track on the
// ground layer, rows of obstacles each with a free lane, a trampoline, a speed-up zone, walls
// tagged "DontRotationGO" along a narrow stretch, the finish, the race's referee, the player
// and its bots side by side at the start, and the riding and finish cameras.
//
// It shows how a level template holds the race: one root with the path (SplinePath), the
// track pieces, the LevelBehaviour, and the riders as children whose followers ride that
// path and whose levelBehaviour is that referee; the bots reference the player's rider.
struct SampleRaceOptions {
    int bots = 4;
    float length = 340.0f;  // of the track; the finish lies 20 units before its end
    bool withBodies = true;
    bool withCameras = true;
    bool autopilot = false;
    bool curves = true;  // off: a straight, flat track
    uint32_t seed = 1;
    float neighbourCheckDelay = 0.1f;
};

struct SampleRace {
    engine::Handle<engine::SceneObject> root;
    engine::Handle<engine::SplinePath> path;
    engine::Handle<LevelBehaviour> referee;
    engine::Handle<PlayerBehaviour> player;
    std::vector<engine::Handle<BotBehaviour>> bots;
    engine::Handle<RaceAutopilot> autopilot;
    float finishDistance = 0.0f;
    int obstacleCount = 0;
};

SampleRace BuildSampleRaceLevel(engine::World& world, const SampleRaceOptions& options);
