#pragma once
#include "engine/data/TypeBuilder.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AssetDatabase;
class DataReport;

// Which part of a transform a track animates. Rotations are keyed as local Euler angles in
// degrees and interpolated angle by angle, so one segment from 0 to 360 turns once.
enum class ClipProperty : uint8_t { Position, Rotation, Scale };

enum class ClipInterpolation : uint8_t {
    Linear,
    Smooth,  // eases in and out of every key (3s^2 - 2s^3 between neighbours)
    Step,    // holds each key until the next
};

struct ClipKey {
    float time = 0.0f;
    glm::vec3 value{0.0f};

    static void Describe(TypeBuilder<ClipKey>& type);
};

// The keys of one property of one transform, found by its path below the animated root
// ("" is the root itself, "Hips/Spine" a grandchild). Keys are in time order.
struct ClipTrack {
    std::string path;
    ClipProperty property = ClipProperty::Rotation;
    ClipInterpolation interpolation = ClipInterpolation::Linear;
    std::vector<ClipKey> keys;

    glm::vec3 Sample(float time) const;

    static void Describe(TypeBuilder<ClipTrack>& type);
};

// A keyframed clip for a skeleton of transforms, an asset file of type "AnimationClip":
//
//   { "type": "AnimationClip",
//     "fields": { "name": "Ride", "length": 0.8, "loop": true,
//                 "tracks": [ { "path": "Hips/Spine", "property": "Rotation",
//                               "interpolation": "Smooth",
//                               "keys": [ { "time": 0, "value": [0, 0, 0] },
//                                         { "time": 0.4, "value": [8, 0, 0] } ] } ] } }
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

    // What the file's form cannot say: a positive length, and every track with keys in time
    // order. Faults go to the report under the file's name.
    bool Check(const std::string& file, DataReport& report) const;

    // The clip at path in the database, checked; none (with the faults reported) otherwise.
    static std::shared_ptr<const AnimationClip> Load(AssetDatabase& assets, const std::string& path,
                                                     DataReport& report);

    static void Describe(TypeBuilder<AnimationClip>& type);
};

// Registers the animation asset types ("AnimationClip", "AnimatorController"), the components
// ("Animator", "BipedIK", "Animation") and their records and enumerations with the data
// layer; harmless to call again.
void RegisterAnimationTypes();

// The components alone; RegisterAnimationTypes calls it.
void RegisterAnimationComponents();

}  // namespace engine
