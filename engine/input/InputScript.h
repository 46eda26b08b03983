#pragma once
#include "engine/input/Input.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace engine {

// Timed touches read from a text file, played into a world's input as if a person's fingers
// made them: tests and tuning ride the game through the same touch path a phone uses.
//
// One touch a line: TIME ACTION FINGER X Y, for example
//   # seconds  action  finger  x     y      (x from the left, y from the top, 0..1 of the screen)
//   0.50       down    0       0.50  0.80
//   0.90       move    0       0.85  0.80   (glides there from where the finger was)
//   1.10       up      0       0.85  0.80
// TIME counts seconds of unscaled game time from the start of the run and never goes back;
// ACTION is down, move or up; FINGER is a whole number >= 0 that is down between its down
// and its up. A move glides in a straight line, frame by frame, from the finger's previous
// line to its own position, which it reaches at its own time. Blank lines and text after a
// '#' are ignored.
struct ScriptedTouch {
    double time = 0.0;
    TouchPhase phase = TouchPhase::Began;  // Began (down), Moved (move) or Ended (up)
    int64_t finger = 0;
    glm::vec2 position{0.0f};  // fractions of the screen from the top-left
    int line = 0;
};

struct InputScript {
    std::vector<ScriptedTouch> touches;  // in time order
    double Duration() const { return touches.empty() ? 0.0 : touches.back().time; }
};

// Reads a script; on a fault returns false with "NAME:LINE: reason" in error.
bool ParseInputScript(std::istream& in, const std::string& name, InputScript& script,
                      std::string& error);
bool LoadInputScript(const std::string& path, InputScript& script, std::string& error);

// Plays a script into the world's input: each frame it queues the touches whose time has come
// and the glides under way, which the input applies at the start of the next frame, as it
// does with a window's events.
//   InputScriptPlayer::Of(world).Play(std::move(script));
class InputScriptPlayer : public WorldSystem {
public:
    explicit InputScriptPlayer(World& world);
    static InputScriptPlayer& Of(World& world) { return world.GetSystem<InputScriptPlayer>(); }

    void Play(InputScript script);
    bool Playing() const { return m_next < m_script.touches.size() || ActiveFingers() > 0; }
    void PollInput() override;

private:
    struct Finger {
        int64_t id = 0;
        double time = 0.0;       // of its last line
        glm::vec2 from{0.0f};    // position at its last line, fraction of the screen
        glm::vec2 shown{-1.0f};  // last position queued
        size_t next = 0;         // index of its next line
    };
    int ActiveFingers() const { return static_cast<int>(m_fingers.size()); }
    void Queue(int64_t finger, TouchPhase phase, glm::vec2 fraction);

    World& m_world;
    InputScript m_script;
    std::vector<size_t> m_nextOfFinger;  // per line, the index of the same finger's next line
    std::vector<Finger> m_fingers;
    size_t m_next = 0;
};

}  // namespace engine
