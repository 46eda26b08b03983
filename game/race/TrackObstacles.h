#pragma once
#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/spline/SplinePath.h"

#include <vector>

class ObstacleBehaviour;

// Where the obstacles of the track stand: how far along the path and how far to its side. A
// rider that looks ahead (the built-in player, a bot choosing its next lane) asks it which lane
// is clear. Made once per level; obstacles broken or kept out of the level since are skipped.
class TrackObstacles {
public:
    void Survey(engine::World& world, const engine::SplinePath& path);
    bool Surveyed() const { return m_surveyed; }
    // Distance from `along` to the nearest obstacle ahead (up to lookAhead; one just passed
    // counts as 0) that stands within `clearance` of the lane; lookAhead when none does.
    float ClearAhead(float along, float lane, float lookAhead, float clearance) const;

private:
    struct Seen {
        engine::Handle<ObstacleBehaviour> obstacle;
        float along = 0.0f;
        float lane = 0.0f;
    };
    std::vector<Seen> m_obstacles;
    std::vector<ObstacleBehaviour*> m_scratch;
    bool m_surveyed = false;
};
