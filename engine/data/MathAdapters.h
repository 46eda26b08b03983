/*
 * Converts colours, float curves and gradients between their engine/math types and the plain data
 * forms that the adapter templates work with. Each specialisation is a pair of stateless
 * functions, one for each direction. The curve and gradient conversions to data clear the key
 * lists first, so a reused output struct keeps no keys from an earlier value.
 */
#pragma once
// Colours, gradients and float curves of engine/math as reflected field types.
#include "engine/data/Adapters.h"
#include "engine/math/Color.h"
#include "engine/math/FloatCurve.h"
#include "engine/math/Gradient.h"

namespace engine {

template <>
struct ColorAdapter<Color> {
    static glm::vec4 ToRgba(const Color& color) { return color.ToVec4(); }
    static Color FromRgba(const glm::vec4& rgba) { return Color(rgba); }
};

template <>
struct CurveAdapter<FloatCurve> {
    static void ToData(const FloatCurve& curve, CurveData& data) {
        data.keys.clear();
        for (const Keyframe& key : curve.keys) {
            // Filled by position: time, value, in tangent, out tangent. A change in the member
            // order of the key has to be mirrored here.
            data.keys.push_back({key.time, key.value, key.inTangent, key.outTangent});
        }
    }
    static void FromData(const CurveData& data, FloatCurve& curve) {
        curve.keys.clear();
        for (const CurveData::Key& key : data.keys) {
            curve.keys.push_back(Keyframe(key.time, key.value, key.inTangent, key.outTangent));
        }
    }
};

template <>
struct GradientAdapter<Gradient> {
    static void ToData(const Gradient& gradient, GradientData& data) {
        data.colorKeys.clear();
        data.alphaKeys.clear();
        for (const GradientColorKey& key : gradient.colorKeys) {
            // The colour's alpha is dropped here; opacity travels in the alpha keys, and the way
            // back sets 1.0.
            data.colorKeys.push_back({{key.color.r, key.color.g, key.color.b}, key.time});
        }
        for (const GradientAlphaKey& key : gradient.alphaKeys) {
            data.alphaKeys.push_back({key.alpha, key.time});
        }
        // A single flag holds the mode, so whatever is not Fixed comes back as Blend.
        data.fixed = gradient.mode == GradientMode::Fixed;
    }
    static void FromData(const GradientData& data, Gradient& gradient) {
        std::vector<GradientColorKey> colors;
        std::vector<GradientAlphaKey> alphas;
        for (const GradientData::ColorKey& key : data.colorKeys) {
            colors.push_back({Color(key.color.x, key.color.y, key.color.z, 1.0f), key.time});
        }
        for (const GradientData::AlphaKey& key : data.alphaKeys) {
            alphas.push_back({key.alpha, key.time});
        }
        gradient.SetKeys(std::move(colors), std::move(alphas));
        gradient.mode = data.fixed ? GradientMode::Fixed : GradientMode::Blend;
    }
};

}  // namespace engine
