#include "engine/anim/AnimationClip.h"

#include <nlohmann/json.hpp>

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace engine {

glm::vec3 ClipTrack::Sample(float time) const {
    const size_t count = times.size();
    if (count == 0) {
        return glm::vec3(0.0f);
    }
    if (count == 1 || time <= times.front()) {
        return values.front();
    }
    if (time >= times.back()) {
        return values.back();
    }
    // Tracks are short (a handful of keys): a plain scan beats a search.
    size_t next = 1;
    while (times[next] < time) {
        ++next;
    }
    const size_t previous = next - 1;
    const float span = times[next] - times[previous];
    float s = span > 0.0f ? (time - times[previous]) / span : 1.0f;
    switch (interpolation) {
        case ClipInterpolation::Step:
            return values[previous];
        case ClipInterpolation::Smooth:
            s = s * s * (3.0f - 2.0f * s);
            break;
        case ClipInterpolation::Linear:
            break;
    }
    return values[previous] + (values[next] - values[previous]) * s;
}

float AnimationClip::LocalTime(float time) const {
    if (length <= 0.0f) {
        return 0.0f;
    }
    if (loop) {
        const float wrapped = std::fmod(time, length);
        return wrapped < 0.0f ? wrapped + length : wrapped;
    }
    return std::clamp(time, 0.0f, length);
}

namespace {

bool Fail(std::string& error, const std::string& source, const std::string& where,
          const std::string& why) {
    error = fmt::format("{}: {}: {}", source, where, why);
    return false;
}

bool ReadVec3(const nlohmann::json& value, glm::vec3& out) {
    if (!value.is_array() || value.size() != 3) {
        return false;
    }
    for (size_t i = 0; i < 3; ++i) {
        if (!value[i].is_number()) {
            return false;
        }
        out[static_cast<int>(i)] = value[i].get<float>();
    }
    return std::isfinite(out.x) && std::isfinite(out.y) && std::isfinite(out.z);
}

bool ReadTrack(const nlohmann::json& json, const std::string& source, const std::string& where,
               ClipTrack& track, std::string& error) {
    if (!json.is_object()) {
        return Fail(error, source, where, "a track is an object");
    }
    const auto path = json.find("path");
    if (path == json.end() || !path->is_string()) {
        return Fail(error, source, where + "/path", "missing or not a string");
    }
    track.path = path->get<std::string>();
    const std::string property = json.value("property", std::string("rotation"));
    if (property == "position") {
        track.property = ClipProperty::Position;
    } else if (property == "rotation") {
        track.property = ClipProperty::Rotation;
    } else if (property == "scale") {
        track.property = ClipProperty::Scale;
    } else {
        return Fail(error, source, where + "/property", "unknown property '" + property + "'");
    }
    const std::string interpolation = json.value("interpolation", std::string("linear"));
    if (interpolation == "linear") {
        track.interpolation = ClipInterpolation::Linear;
    } else if (interpolation == "smooth") {
        track.interpolation = ClipInterpolation::Smooth;
    } else if (interpolation == "step") {
        track.interpolation = ClipInterpolation::Step;
    } else {
        return Fail(error, source, where + "/interpolation",
                    "unknown interpolation '" + interpolation + "'");
    }
    const auto keys = json.find("keys");
    if (keys == json.end() || !keys->is_array() || keys->empty()) {
        return Fail(error, source, where + "/keys", "a track needs at least one key");
    }
    for (size_t k = 0; k < keys->size(); ++k) {
        const nlohmann::json& key = (*keys)[k];
        const std::string keyWhere = fmt::format("{}/keys/{}", where, k);
        glm::vec3 value(0.0f);
        if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !ReadVec3(key[1], value)) {
            return Fail(error, source, keyWhere, "a key is [time, [x, y, z]]");
        }
        const float time = key[0].get<float>();
        if (!std::isfinite(time) || (!track.times.empty() && time < track.times.back())) {
            return Fail(error, source, keyWhere, "key times must be finite and ascending");
        }
        track.times.push_back(time);
        track.values.push_back(value);
    }
    return true;
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& json,
                                                       const std::string& source,
                                                       std::string& error) {
    if (!json.is_object()) {
        Fail(error, source, "/", "a clip is an object");
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    clip->name = json.value("name", std::string());
    const auto length = json.find("length");
    if (length == json.end() || !length->is_number() || !(length->get<float>() > 0.0f)) {
        Fail(error, source, "/length", "a clip needs a positive length");
        return nullptr;
    }
    clip->length = length->get<float>();
    const auto loop = json.find("loop");
    if (loop != json.end()) {
        if (!loop->is_boolean()) {
            Fail(error, source, "/loop", "not a boolean");
            return nullptr;
        }
        clip->loop = loop->get<bool>();
    }
    const auto tracks = json.find("tracks");
    if (tracks == json.end() || !tracks->is_array()) {
        Fail(error, source, "/tracks", "missing or not an array");
        return nullptr;
    }
    clip->tracks.resize(tracks->size());
    for (size_t i = 0; i < tracks->size(); ++i) {
        if (!ReadTrack((*tracks)[i], source, fmt::format("/tracks/{}", i), clip->tracks[i],
                       error)) {
            return nullptr;
        }
    }
    return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::FromJsonText(const std::string& text,
                                                           const std::string& source,
                                                           std::string& error) {
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        Fail(error, source, "/", "not valid JSON");
        return nullptr;
    }
    return FromJson(json, source, error);
}

std::shared_ptr<AnimationClip> AnimationClip::LoadFile(const std::string& path,
                                                       std::string& error) {
    std::string text;
    if (!ReadTextFile(path, text, error)) {
        return nullptr;
    }
    return FromJsonText(text, path, error);
}

bool ReadTextFile(const std::string& path, std::string& text, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": cannot be read";
        return false;
    }
    std::ostringstream buffer;
    buffer << file.rdbuf();
    text = buffer.str();
    return true;
}

bool IsSafeAssetPath(const std::string& relativePath) {
    if (relativePath.empty() || relativePath.front() == '/' || relativePath.front() == '\\') {
        return false;
    }
    size_t start = 0;
    while (start <= relativePath.size()) {
        size_t end = relativePath.find_first_of("/\\", start);
        if (end == std::string::npos) {
            end = relativePath.size();
        }
        if (relativePath.compare(start, end - start, "..") == 0 && end - start == 2) {
            return false;
        }
        start = end + 1;
    }
    return relativePath.find(':') == std::string::npos;
}

}  // namespace engine
