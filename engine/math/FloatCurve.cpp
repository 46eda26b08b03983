/*
 * Samples and edits a curve of keyed floats. Evaluate picks the pair of keys around a time and
 * passes it to Segment, which does the cubic blend. Evaluate and AddKey rely on the keys being in
 * time order and do not check it, so the constructors sort, and direct edits to the keys must be
 * followed by SortKeys.
 */
#include "engine/math/FloatCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool EarlierKey(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

float Segment(const Keyframe& from, const Keyframe& to, float time) {
    const float span = to.time - from.time;
    if (span <= 0.0f) {
        return to.value;
    }
    // An infinite tangent of either sign, on either side, makes a step. Without this test the
    // infinity would reach the blend, where infinity times a zero weight gives NaN.
    if (std::isinf(from.outTangent) || std::isinf(to.inTangent)) {
        return from.value;
    }
    const float s = (time - from.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time while s runs 0 to 1, hence the factor span. With zero
    // tangents from 0 to 10, s = 0.25 gives h01 = 0.15625 and a value of 1.5625.
    return h00 * from.value + h10 * span * from.outTangent + h01 * to.value +
           h11 * span * to.inTangent;
}

}  // namespace

FloatCurve::FloatCurve(std::initializer_list<Keyframe> initial) : keys(initial) {
    SortKeys();
}

FloatCurve::FloatCurve(std::vector<Keyframe> initial) : keys(std::move(initial)) {
    SortKeys();
}

float FloatCurve::Evaluate(float time) const {
    const size_t count = keys.size();
    if (count == 0) {
        return 0.0f;
    }
    if (!(time > keys.front().time)) {
        // Also catches NaN: a curve read at a bad time gives its first value, never NaN.
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    // Curves have a handful of keys: a straight scan beats a binary search.
    size_t next = 1;
    // Stops before the end because time is below the last key's time. With keys at 0, 1, 1, 2, a
    // read at 1 passes both equal keys and starts from the second.
    while (keys[next].time <= time) {
        ++next;
    }
    return Segment(keys[next - 1], keys[next], time);
}

int FloatCurve::AddKey(const Keyframe& key) {
    // A new key lands after existing keys of the same time. The index is taken before the insert,
    // which invalidates the iterator.
    const auto at = std::upper_bound(keys.begin(), keys.end(), key, EarlierKey);
    const auto index = at - keys.begin();
    keys.insert(at, key);
    return static_cast<int>(index);
}

int FloatCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || static_cast<size_t>(index) >= keys.size()) {
        return -1;
    }
    // The returned index counts without the old key: with keys at 0, 1, 2, moving key 0 to 1.5
    // returns 1.
    keys.erase(keys.begin() + index);
    return AddKey(key);
}

void FloatCurve::RemoveKey(int index) {
    if (index >= 0 && static_cast<size_t>(index) < keys.size()) {
        keys.erase(keys.begin() + index);
    }
}

void FloatCurve::SortKeys() {
    std::stable_sort(keys.begin(), keys.end(), EarlierKey);
}

void FloatCurve::SmoothTangents(int index, float weight) {
    if (index < 0 || static_cast<size_t>(index) >= keys.size()) {
        return;
    }
    const size_t i = static_cast<size_t>(index);
    float slope = 0.0f;
    if (keys.size() > 1) {
        // An end key stands in for its own missing neighbour, so its slope is one-sided.
        const Keyframe& before = keys[i > 0 ? i - 1 : i];
        const Keyframe& after = keys[i + 1 < keys.size() ? i + 1 : i];
        const float span = after.time - before.time;
        slope = span > 0.0f ? (after.value - before.value) / span : 0.0f;
    }
    // Weight 1 flattens the key completely; a slope of 2 at weight 0.5 becomes 1.
    slope *= 1.0f - std::clamp(weight, 0.0f, 1.0f);
    keys[i].inTangent = slope;
    keys[i].outTangent = slope;
}

FloatCurve FloatCurve::Constant(float timeStart, float timeEnd, float value) {
    return FloatCurve{{timeStart, value}, {timeEnd, value}};
}

FloatCurve FloatCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    const float span = timeEnd - timeStart;
    const float slope = span != 0.0f ? (valueEnd - valueStart) / span : 0.0f;
    return FloatCurve{{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}};
}

FloatCurve FloatCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return FloatCurve{{timeStart, valueStart}, {timeEnd, valueEnd}};
}

}  // namespace engine
