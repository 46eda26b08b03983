#pragma once
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <concepts>
#include <vector>

namespace engine {

// Colours, gradients and float curves are reflected through these adapters, so that any
// colour, gradient or curve type can be a field by specialising one small struct:
//
//   template <> struct engine::CurveAdapter<FloatCurve> {
//       static void ToData(const FloatCurve& curve, CurveData& data);
//       static void FromData(const CurveData& data, FloatCurve& curve);
//   };
//
// glm::vec4 fields become colours with FieldBuilder::AsColor().

// A float curve as stored in files: keys with Hermite tangents.
struct CurveData {
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
        float inTangent = 0.0f;
        float outTangent = 0.0f;
    };
    std::vector<Key> keys;
};

// A colour gradient as stored in files: colour keys and alpha keys over 0..1.
struct GradientData {
    struct ColorKey {
        glm::vec3 color{1.0f};
        float time = 0.0f;
    };
    struct AlphaKey {
        float alpha = 1.0f;
        float time = 0.0f;
    };
    std::vector<ColorKey> colorKeys;
    std::vector<AlphaKey> alphaKeys;
    bool fixed = false;  // steps from key to key instead of blending
};

template <class T>
struct CurveAdapter;  // static void ToData(const T&, CurveData&); FromData(const CurveData&, T&)

template <class T>
struct GradientAdapter;  // static void ToData(const T&, GradientData&); FromData(const
                         // GradientData&, T&)

template <class T>
struct ColorAdapter;  // static glm::vec4 ToRgba(const T&); static T FromRgba(const glm::vec4&)

template <class T>
concept CurveType = requires(const T& value, T& target, CurveData& data) {
    CurveAdapter<T>::ToData(value, data);
    CurveAdapter<T>::FromData(data, target);
};

template <class T>
concept GradientType = requires(const T& value, T& target, GradientData& data) {
    GradientAdapter<T>::ToData(value, data);
    GradientAdapter<T>::FromData(data, target);
};

template <class T>
concept ColorType = requires(const T& value, const glm::vec4& rgba) {
    { ColorAdapter<T>::ToRgba(value) } -> std::convertible_to<glm::vec4>;
    { ColorAdapter<T>::FromRgba(rgba) } -> std::convertible_to<T>;
};

}  // namespace engine

// The engine's own colour, gradient and curve types are always reflectable.
#include "engine/data/MathAdapters.h"
