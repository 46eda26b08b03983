/*
 * Holds the numbers TextPopUp::Show and its fade routine work from, with defaults that make a
 * complete pop-up on their own. Describe lists the same fields for the type system under their
 * names, with limits and headings, so a new field needs both its declaration and an entry there.
 */
#pragma once
#include "engine/data/TypeBuilder.h"

#include <glm/vec3.hpp>

#include <cstdint>

namespace Devavuzavez::Effects {

// How a text pop-up moves, scales, fades and how long it lives.
class TextPopUpSettings {
public:
    // Picks which scale numbers count: Linear uses LinearScaleFactor, Punch uses PunchScaleFactor
    // and PunchVibrationsCount, and None ignores them and ScaleDuration.
    enum class ScaleType : int32_t { None = 0, Linear = 1, Punch = 2 };

    // Move
    glm::vec3 _localOffset{0.0f};
    bool applyMoveUp = true;
    float UpDistance = 500.0f;  // in local units of the pop-up's parent
    float MoveUpDuration = 2.0f;
    // Scale
    ScaleType scaleType = ScaleType::Punch;
    float PunchScaleFactor = 0.1f;
    float LinearScaleFactor = 1.5f;
    float ScaleDuration = 1.0f;
    int PunchVibrationsCount = 6;
    // Fade
    bool applyFade = true;
    // Kept below DestroyAfterSeconds by default, so the text is fully transparent for the last
    // quarter of a second.
    float FadeDuration = 2.25f;
    // Common
    float DestroyAfterSeconds = 2.5f;

    static void Describe(engine::TypeBuilder<TextPopUpSettings>& type) {
        type.Field("_localOffset", &TextPopUpSettings::_localOffset)
            .Header("Move")
            .Range(-100000.0f, 100000.0f);
        type.Field("applyMoveUp", &TextPopUpSettings::applyMoveUp);
        // Negative distances are allowed and make the text sink instead of rise.
        type.Field("UpDistance", &TextPopUpSettings::UpDistance).Range(-2000.0f, 2000.0f);
        type.Field("MoveUpDuration", &TextPopUpSettings::MoveUpDuration).Range(0.0f, 60.0f);
        type.Field("scaleType", &TextPopUpSettings::scaleType).Header("Scale");
        type.Field("PunchScaleFactor", &TextPopUpSettings::PunchScaleFactor).Range(-1.0f, 1.0f);
        type.Field("LinearScaleFactor", &TextPopUpSettings::LinearScaleFactor).Range(0.0f, 10.0f);
        type.Field("ScaleDuration", &TextPopUpSettings::ScaleDuration).Min(0.0f).Max(3600.0f);
        type.Field("PunchVibrationsCount", &TextPopUpSettings::PunchVibrationsCount).Range(0, 100);
        type.Field("applyFade", &TextPopUpSettings::applyFade).Header("Fade");
        type.Field("FadeDuration", &TextPopUpSettings::FadeDuration).Min(0.0f).Max(3600.0f);
        type.Field("DestroyAfterSeconds", &TextPopUpSettings::DestroyAfterSeconds)
            .Min(0.0f)
            .Header("Common")
            .Max(3600.0f);
    }
};

}  // namespace Devavuzavez::Effects
