/*
 * Describes keyframed clips to the data layer, checks them after loading and samples their tracks.
 * Load registers the types, has the database build the clip, then runs Check, so a clip it hands
 * back has a positive length and tracks whose keys are present and in time order. For playback,
 * LocalTime turns a running time into seconds within the clip, which ClipTrack::Sample then turns
 * into a value. Sample relies on the key order and does not test it again.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/anim/AnimatorController.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/DataError.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <cmath>

namespace engine {

void ClipKey::Describe(TypeBuilder<ClipKey>& type) {
    type.Field("time", &ClipKey::time).Range(0.0f, 3600.0f);
    type.Field("value", &ClipKey::value).Range(-100000.0f, 100000.0f);
}

void ClipTrack::Describe(TypeBuilder<ClipTrack>& type) {
    type.Field("path", &ClipTrack::path);
    type.Field("property", &ClipTrack::property);
    type.Field("interpolation", &ClipTrack::interpolation);
    type.Field("keys", &ClipTrack::keys);
}

void AnimationClip::Describe(TypeBuilder<AnimationClip>& type) {
    type.Field("name", &AnimationClip::name);
    type.Field("length", &AnimationClip::length).Min(0.0f).Max(100000.0f);
    type.Field("loop", &AnimationClip::loop);
    type.Field("tracks", &AnimationClip::tracks);
}

// The strings are the spellings that asset files use, so renaming one breaks the files that
// contain it.
void RegisterAnimationTypes() {
    RegisterEnum<ClipProperty>("ClipProperty", {{"Position", ClipProperty::Position},
                                                {"Rotation", ClipProperty::Rotation},
                                                {"Scale", ClipProperty::Scale}});
    RegisterEnum<ClipInterpolation>("ClipInterpolation", {{"Linear", ClipInterpolation::Linear},
                                                          {"Smooth", ClipInterpolation::Smooth},
                                                          {"Step", ClipInterpolation::Step}});
    RegisterEnum<AnimatorParameterType>("AnimatorParameterType",
                                        {{"Float", AnimatorParameterType::Float},
                                         {"Int", AnimatorParameterType::Int},
                                         {"Bool", AnimatorParameterType::Bool},
                                         {"Trigger", AnimatorParameterType::Trigger}});
    RegisterEnum<ConditionMode>("ConditionMode", {{"If", ConditionMode::If},
                                                  {"IfNot", ConditionMode::IfNot},
                                                  {"Equals", ConditionMode::Equals},
                                                  {"NotEqual", ConditionMode::NotEqual},
                                                  {"Greater", ConditionMode::Greater},
                                                  {"Less", ConditionMode::Less}});
    RegisterAsset<AnimationClip>("AnimationClip");
    RegisterAsset<AnimatorController>("AnimatorController");
    RegisterAnimationComponents();
}

glm::vec3 ClipTrack::Sample(float time) const {
    const size_t count = keys.size();
    if (count == 0) {
        return glm::vec3(0.0f);
    }
    if (count == 1 || time <= keys.front().time) {
        return keys.front().value;
    }
    // Past this test the time lies between the first and the last key, so the scan below stops
    // inside the array without a bounds check.
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    // Tracks are short (a handful of keys): a plain scan beats a search.
    size_t next = 1;
    // Stops at the first key that is not before the time. Keys may share a time to make a jump:
    // with keys at 0, 0.5, 0.5 and 1, time 0.5 gives the first of the pair and later times blend
    // from the second.
    while (keys[next].time < time) {
        ++next;
    }
    const ClipKey& from = keys[next - 1];
    const ClipKey& to = keys[next];
    const float span = to.time - from.time;
    float s = span > 0.0f ? (time - from.time) / span : 1.0f;
    switch (interpolation) {
        case ClipInterpolation::Step:
            return from.value;
        case ClipInterpolation::Smooth:
            // A quarter of the way, 0.25 becomes 0.0625 * 2.5 = 0.156; 0 and 1 stay as they are,
            // so the curve still meets its keys.
            s = s * s * (3.0f - 2.0f * s);
            break;
        case ClipInterpolation::Linear:
            break;
    }
    return from.value + (to.value - from.value) * s;
}

float AnimationClip::LocalTime(float time) const {
    if (length <= 0.0f) {
        return 0.0f;
    }
    if (loop) {
        // fmod keeps the sign of the time, so a clip running backwards needs the length added:
        // with length 0.8, -0.2 becomes 0.6, while 2.0 becomes 0.4.
        const float wrapped = std::fmod(time, length);
        return wrapped < 0.0f ? wrapped + length : wrapped;
    }
    return std::clamp(time, 0.0f, length);
}

bool AnimationClip::Check(const std::string& file, DataReport& report) const {
    // The report may already hold faults from elsewhere, so success means that none were added
    // here.
    const size_t before = report.Count();
    // The negated comparison makes NaN fail as well; isfinite turns down infinity.
    if (!(length > 0.0f) || !std::isfinite(length)) {
        report.Add(file, "/fields/length", "a clip needs a positive length");
    }
    for (size_t t = 0; t < tracks.size(); ++t) {
        const ClipTrack& track = tracks[t];
        if (track.keys.empty()) {
            report.Add(file, fmt::format("/fields/tracks/{}/keys", t),
                       "a track needs at least one key");
        }
        for (size_t k = 1; k < track.keys.size(); ++k) {
            if (!(track.keys[k].time >= track.keys[k - 1].time)) {
                report.Add(file, fmt::format("/fields/tracks/{}/keys/{}/time", t, k),
                           "key times must be ascending");
                // One fault per track is enough to turn the clip down.
                break;
            }
        }
    }
    return report.Count() == before;
}

std::shared_ptr<const AnimationClip> AnimationClip::Load(AssetDatabase& assets,
                                                         const std::string& path,
                                                         DataReport& report) {
    RegisterAnimationTypes();
    AssetRef<AnimationClip> clip = assets.Load<AnimationClip>(path, report);
    if (!clip || !clip->Check(assets.DisplayName(clip.Path()), report)) {
        return nullptr;
    }
    return clip.Shared();
}

}  // namespace engine
