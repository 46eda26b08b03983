#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

// A minimum and a maximum that a designer sets, and a random draw between them on the
// engine's global generator. Float draws include both ends; integer draws include Min and
// exclude Max (and give Min when Max is not above it).
template <class TValue>
class Range {
public:
    TValue Min{};
    TValue Max{};

    virtual ~Range() = default;
    virtual TValue GetRandom() const = 0;

protected:
    Range() = default;
    Range(TValue min, TValue max) : Min(min), Max(max) {}
    Range(const Range&) = default;
    Range& operator=(const Range&) = default;
};

class RangeFloat : public Range<float> {
public:
    RangeFloat() = default;
    RangeFloat(float min, float max) : Range(min, max) {}
    float GetRandom() const override;
    // value limited to [Min, Max]; below Min gives Min first, so a reversed range gives Min.
    float Clamp(float value) const;
};

class RangeInt : public Range<int> {
public:
    RangeInt() = default;
    RangeInt(int min, int max) : Range(min, max) {}
    int GetRandom() const override;
};

template <class TVector>
class RangeVector : public Range<TVector> {
public:
    // One uniform draw t in [0, 1]: the point Min + (Max - Min) * t.
    virtual TVector GetRandomPointOnLine() const = 0;

protected:
    RangeVector() = default;
};

// Components drawn independently, x first.
class RangeVector2 : public RangeVector<glm::vec2> {
public:
    RangeVector2() = default;
    glm::vec2 GetRandom() const override;
    glm::vec2 GetRandomPointOnLine() const override;
};

class RangeVector3 : public RangeVector<glm::vec3> {
public:
    RangeVector3() = default;
    glm::vec3 GetRandom() const override;
    glm::vec3 GetRandomPointOnLine() const override;
};
