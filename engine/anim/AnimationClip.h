#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Which part of a transform a track animates. Rotations are keyed as local Euler angles in
// degrees and interpolated angle by angle, so one segment from 0 to 360 turns once.
enum class ClipProperty : uint8_t { Position, Rotation, Scale };

enum class ClipInterpolation : uint8_t {
    Linear,
    Smooth,  // eases in and out of every key (3s^2 - 2s^3 between neighbours)
    Step,    // holds each key until the next
};

// The keys of one property of one transform, found by its path below the animated root
// ("" is the root itself, "Hips/Spine" a grandchild).
struct ClipTrack {
    std::string path;
    ClipProperty property = ClipProperty::Rotation;
    ClipInterpolation interpolation = ClipInterpolation::Linear;
    std::vector<float> times;  // ascending
    std::vector<glm::vec3> values;

    glm::vec3 Sample(float time) const;
};

// A keyframed clip for a skeleton of transforms, authored as JSON:
//
//   { "name": "Ride", "length": 0.8, "loop": true,
//     "tracks": [ { "path": "Hips/Spine", "property": "rotation", "interpolation": "smooth",
//                   "keys": [ [0, [0, 0, 0]], [0.4, [8, 0, 0]], [0.8, [0, 0, 0]] ] } ] }
//
// Times are seconds; a track's value holds before its first and after its last key.
class AnimationClip {
public:
    std::string name;
    float length = 1.0f;
    bool loop = true;
    std::vector<ClipTrack> tracks;

    // Seconds into the clip for a playing time: wrapped when looping, held at the end when not.
    float LocalTime(float time) const;

    // Parses a clip; on a fault returns none and sets error to "<source>: <json path>: why".
    static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& json,
                                                   const std::string& source, std::string& error);
    static std::shared_ptr<AnimationClip> FromJsonText(const std::string& text,
                                                       const std::string& source,
                                                       std::string& error);
    static std::shared_ptr<AnimationClip> LoadFile(const std::string& path, std::string& error);
};

// Reads a text file whole; false (with error) when it cannot be read.
bool ReadTextFile(const std::string& path, std::string& text, std::string& error);
// True for a relative path that stays inside its root (no "..", no absolute path).
bool IsSafeAssetPath(const std::string& relativePath);

}  // namespace engine
