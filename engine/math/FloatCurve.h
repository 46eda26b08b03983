#pragma once
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace engine {

// One key of a float curve: the value at a time, with the slopes on either side of it.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope arriving at the key
    float outTangent = 0.0f;  // slope leaving the key

    constexpr Keyframe() = default;
    constexpr Keyframe(float t, float v, float in = 0.0f, float out = 0.0f)
        : time(t), value(v), inTangent(in), outTangent(out) {}
    friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

// A keyed curve of one float over time. Between two neighbouring keys the value follows a
// cubic Hermite segment built from the earlier key's out-tangent and the later key's
// in-tangent; before the first key and after the last the curve holds their values. With
// zero tangents a segment eases: earlier + (later - earlier) * (3s^2 - 2s^3).
// An infinite tangent makes the segment a step that holds the earlier value.
//
//   FloatCurve lookAhead{{0.0f, minZ}, {maxSpeed, maxZ}};
//   float z = lookAhead.Evaluate(speed);
//
// The keys stay in time order: AddKey/MoveKey keep them sorted; code that fills `keys`
// directly (loading, reflection) calls SortKeys() if it cannot promise the order.
class FloatCurve {
public:
    std::vector<Keyframe> keys;

    FloatCurve() = default;
    FloatCurve(std::initializer_list<Keyframe> initial);
    explicit FloatCurve(std::vector<Keyframe> initial);

    float Evaluate(float time) const;

    // Inserts in time order; returns the new key's index.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    // Replaces key index (keeping the order); returns its new index, -1 for a bad index.
    int MoveKey(int index, const Keyframe& key);
    void RemoveKey(int index);
    void SortKeys();
    size_t Length() const { return keys.size(); }
    bool Empty() const { return keys.empty(); }

    // Smooths the tangents of key index from its neighbours (weight 0: the average slope).
    void SmoothTangents(int index, float weight = 0.0f);

    static FloatCurve Constant(float timeStart, float timeEnd, float value);
    // A straight line: both keys carry the segment's slope.
    static FloatCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Zero tangents at both ends.
    static FloatCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    friend bool operator==(const FloatCurve&, const FloatCurve&) = default;
};

}  // namespace engine
