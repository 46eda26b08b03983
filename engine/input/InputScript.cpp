/*
 * Reads timed touch lines from text and replays them through InputSystem's touch queue.
 * ParseInputScript checks each line against those before it, so the player can rely on ordered
 * times and on down, move and up following each other properly per finger. Play links each line to
 * the same finger's next one; PollInput then sends the lines that are due and fills the frames
 * between them with interpolated moves. Times are compared with the world's unscaled clock, not
 * with the moment of Play, so lines already past go out at the first PollInput.
 */
#include "engine/input/InputScript.h"

#include "engine/core/Screen.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace engine {

namespace {

bool ReadAction(const std::string& word, TouchPhase& phase) {
    if (word == "down") {
        phase = TouchPhase::Began;
    } else if (word == "move") {
        phase = TouchPhase::Moved;
    } else if (word == "up") {
        phase = TouchPhase::Ended;
    } else {
        return false;
    }
    return true;
}

// A word of the script as an error line shows it: printable characters only (a control byte,
// a NUL or a byte of another alphabet as \xNN), and no more than a short line of it, so that a
// broken or hostile file cannot drive the terminal or hide part of the message.
std::string Shown(std::string_view text, size_t shownBytes = 40) {
    std::string out;
    // The limit counts input bytes, not output: a tab takes one of them but prints as the four
    // characters \x09.
    for (const char c : text.substr(0, shownBytes)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f) {
            out += c;
        } else {
            out += fmt::format("\\x{:02x}", byte);
        }
    }
    if (text.size() > shownBytes) {
        out += "...";
    }
    return out;
}

bool IsFraction(float value) {
    return std::isfinite(value) && value >= 0.0f && value <= 1.0f;
}

}  // namespace

bool ParseInputScript(std::istream& in, const std::string& name, InputScript& script,
                      std::string& error) {
    script.touches.clear();
    std::vector<int64_t> down;
    std::string text;
    int number = 0;
    // Captures number by reference, so the message names the line being read. Clearing the touches
    // keeps a rejected script from being played in part.
    const auto fail = [&](const std::string& reason) {
        error = fmt::format("{}:{}: {}", Shown(name, name.size()), number, reason);
        script.touches.clear();
        return false;
    };
    while (std::getline(in, text)) {
        ++number;
        if (const size_t hash = text.find('#'); hash != std::string::npos) {
            text.erase(hash);
        }
        std::istringstream line(text);
        std::string first;
        if (!(line >> first)) {
            continue;
        }
        ScriptedTouch touch;
        touch.line = number;
        std::string action;
        std::string extra;
        // The time gets its own stream so that the whole word must be a number: "0.5s" stops
        // before the s, eof is not reached, and the line is refused.
        std::istringstream timeText(first);
        if (!(timeText >> touch.time) || !timeText.eof() || !std::isfinite(touch.time) ||
            touch.time < 0.0) {
            return fail(fmt::format("'{}' is not a time in seconds >= 0", Shown(first)));
        }
        // Equal times are allowed, so several fingers can act at the same moment.
        if (!script.touches.empty() && touch.time < script.touches.back().time) {
            return fail("time goes back");
        }
        if (!(line >> action) || !ReadAction(action, touch.phase)) {
            return fail("expected down, move or up after the time");
        }
        if (!(line >> touch.finger) || touch.finger < 0) {
            return fail("expected a finger number >= 0 after the action");
        }
        if (!(line >> touch.position.x >> touch.position.y) || !IsFraction(touch.position.x) ||
            !IsFraction(touch.position.y)) {
            return fail("expected x and y as fractions of the screen from 0 to 1");
        }
        if (line >> extra) {
            return fail(fmt::format("unexpected '{}' after the position", Shown(extra)));
        }
        const auto it = std::find(down.begin(), down.end(), touch.finger);
        if (touch.phase == TouchPhase::Began) {
            if (it != down.end()) {
                return fail(fmt::format("finger {} is already down", touch.finger));
            }
            // The same limit as InputSystem's, so a script with too many fingers fails here with a
            // line number instead of losing touches during play.
            if (down.size() >= static_cast<size_t>(InputSystem::kMaxTouches)) {
                return fail(
                    fmt::format("more than {} fingers down at once", InputSystem::kMaxTouches));
            }
            down.push_back(touch.finger);
        } else {
            if (it == down.end()) {
                return fail(fmt::format("finger {} is not down", touch.finger));
            }
            if (touch.phase == TouchPhase::Ended) {
                down.erase(it);
            }
        }
        script.touches.push_back(touch);
    }
    // The loop also stops at a normal end of file; bad() singles out a real read error.
    if (in.bad()) {
        error = fmt::format("{}: cannot be read", Shown(name, name.size()));
        return false;
    }
    return true;
}

bool LoadInputScript(const std::string& path, InputScript& script, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = fmt::format("{}: cannot be opened", Shown(path, path.size()));
        return false;
    }
    return ParseInputScript(in, path, script, error);
}

InputScriptPlayer::InputScriptPlayer(World& world) : m_world(world) {
    m_fingers.reserve(10);
}

void InputScriptPlayer::Play(InputScript script) {
    m_script = std::move(script);
    m_next = 0;
    m_fingers.clear();
    const size_t count = m_script.touches.size();
    // An index equal to count means the finger has no later line; PollInput tests for it before
    // using the index.
    m_nextOfFinger.assign(count, count);
    // From the end: the line of each finger seen last is the next line of its earlier one.
    std::unordered_map<int64_t, size_t> later;
    for (size_t i = count; i-- > 0;) {
        const auto [it, first] = later.try_emplace(m_script.touches[i].finger, i);
        if (!first) {
            m_nextOfFinger[i] = it->second;
            it->second = i;
        }
    }
}

void InputScriptPlayer::Queue(int64_t finger, TouchPhase phase, glm::vec2 fraction) {
    // The size is read at each call, so a resized screen is followed. On 1000x500, (0.5, 0.8)
    // becomes (500, 100), with y flipped to count from the bottom.
    const glm::vec2 size(Screen::Of(m_world).Size());
    InputSystem::Of(m_world).QueueTouch(finger, phase,
                                        {fraction.x * size.x, (1.0f - fraction.y) * size.y});
}

void InputScriptPlayer::PollInput() {
    const double now = m_world.GetTime().UnscaledTime();
    const std::vector<ScriptedTouch>& touches = m_script.touches;
    // A long frame may cover several lines; they go out in script order and none is skipped.
    for (; m_next < touches.size() && touches[m_next].time <= now; ++m_next) {
        const ScriptedTouch& touch = touches[m_next];
        auto it = std::find_if(m_fingers.begin(), m_fingers.end(),
                               [&](const Finger& f) { return f.id == touch.finger; });
        if (touch.phase == TouchPhase::Began) {
            // from and shown both start at the line's position, which is queued below, so the
            // glide pass doesn't send it again.
            m_fingers.push_back(Finger{touch.finger, touch.time, touch.position, touch.position,
                                       m_nextOfFinger[m_next]});
        } else if (it != m_fingers.end()) {
            if (touch.phase == TouchPhase::Ended) {
                m_fingers.erase(it);
            } else {
                *it = Finger{touch.finger, touch.time, touch.position, touch.position,
                             m_nextOfFinger[m_next]};
            }
        }
        Queue(touch.finger, touch.phase, touch.position);
    }
    // Fingers on their way to a move's position are somewhere along the line by now.
    for (Finger& finger : m_fingers) {
        // Glides happen only towards a move; a finger whose next line is an up, or that has none,
        // holds still.
        if (finger.next >= touches.size() || touches[finger.next].phase != TouchPhase::Moved) {
            continue;
        }
        const ScriptedTouch& target = touches[finger.next];
        const double span = target.time - finger.time;
        // From x 0.50 at 0.50 s to x 0.85 at 0.90 s, now = 0.70 gives t = 0.5 and x = 0.675. The
        // span test guards the division.
        const float t = span > 0.0 ? static_cast<float>((now - finger.time) / span) : 1.0f;
        const glm::vec2 position =
            finger.from + (target.position - finger.from) * std::clamp(t, 0.0f, 1.0f);
        // An unchanged position queues nothing, so InputSystem can report the finger as
        // Stationary.
        if (position != finger.shown) {
            finger.shown = position;
            Queue(finger.id, TouchPhase::Moved, position);
        }
    }
}

}  // namespace engine
