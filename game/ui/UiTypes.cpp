/*
 * Describes the game's UI components, and the records and enumerations they use, to the engine's
 * type registry. RegisterUiTypes is the way in: on its first call it registers the engine's own UI
 * types and then runs four helpers, one for each group of types. A helper pairs a type's name with
 * a callback that fills a TypeBuilder, tying string keys to member pointers and adding limits,
 * text rules or tooltips where a field has them. The keys are separate from the C++ names, so both
 * must be kept in step by hand.
 */
#include "game/ui/UiTypes.h"

#include "engine/data/Data.h"
#include "engine/ui/UiTypes.h"
#include "game/ui/AdvancedContentSizeFitter.h"
#include "game/ui/CompetitionPanelBehaviour.h"
#include "game/ui/DebugConsoleActivation.h"
#include "game/ui/FillProgressSlider.h"
#include "game/ui/IdleHint.h"
#include "game/ui/LevelDebugCommands.h"
#include "game/ui/LevelLabel.h"
#include "game/ui/LevelProgressPanel.h"
#include "game/ui/MuteButton.h"
#include "game/ui/OrientationLayout.h"
#include "game/ui/RaceIndicatorBehaviour.h"
#include "game/ui/RaceProgressReporter.h"
#include "game/ui/RaceProgressSlider.h"
#include "game/ui/RaceResultPanel.h"
#include "game/ui/ScorePanel.h"
#include "game/ui/StageIndicatorBehaviour.h"
#include "game/ui/StageProgressSlider.h"
#include "game/ui/StartPanel.h"
#include "game/ui/TemplateBoundedFieldInstantiator.h"
#include "game/ui/TextFormat.h"
#include "game/ui/TimeCounterLabel.h"
#include "game/ui/TutorialPanelController.h"
#include "game/ui/UIAnimationComponent.h"
#include "game/ui/UIPulse.h"
#include "game/ui/UIState.h"
#include "game/ui/UIStateController.h"
#include "game/ui/WinButton.h"

namespace Devavuzavez::Core {

namespace {

using engine::TypeBuilder;
using GameplayComponents::AdvancedContentSizeFitter;
using GameplayComponents::Bounds;
using GameplayComponents::DebugConsoleActivation;
using GameplayComponents::TemplateBoundedFieldInstantiator;
using State = LevelManager::LevelStateType;

void RegisterStates() {
    // The strings are written out apart from the enumerators, so renaming an enumerator leaves its
    // registered name as it was. A state added to LevelStateType needs its own pair here to get a
    // name.
    engine::RegisterEnum<State>("LevelStateType", {{"Playing", State::Playing},
                                                   {"Paused", State::Paused},
                                                   {"Won", State::Won},
                                                   {"Lost", State::Lost},
                                                   {"NotPlaying", State::NotPlaying}});
    // Comes after the enumeration and before the controller, so the registrations build up from
    // the state names to the component that works with them.
    engine::RegisterRecord<UIState>("UIState", [](TypeBuilder<UIState>& t) {
        t.Field("LevelStateType", &UIState::LevelStateType);
        t.Field("activeCanvasGroups", &UIState::activeCanvasGroups);
    });
    engine::RegisterComponent<UIStateController>(
        "UIStateController", [](TypeBuilder<UIStateController>& t) {
            using C = UIStateController;
            t.Field("UIStateReadyToPlay", &C::UIStateReadyToPlay);
            t.Field("UIStatePlaying", &C::UIStatePlaying);
            t.Field("UIStateWin", &C::UIStateWin);
            t.Field("UIStateLose", &C::UIStateLose);
            // The heading hangs on levelText alone, as the first field of the summary. If another
            // field is to open the group, the Header call has to move with it.
            t.Field("levelText", &C::levelText).Header("Completion summary");
            t.Field("levelStatusText", &C::levelStatusText);
            t.Field("amountCompleteText", &C::amountCompleteText);
            t.Field("progressFill", &C::progressFill);
            // The limits span nothing to one hour (3600 seconds). Zero is within them, so the code
            // that plays the tween has to cope with a duration of 0.
            t.Field("tweenDuration", &C::tweenDuration).Min(0.0f).Tooltip("seconds").Max(3600.0f);
            t.Field("fadeInDuration", &C::fadeInDuration).Min(0.0f).Tooltip("seconds").Max(3600.0f);
            t.Field("previewState", &C::previewState);
        });
}

void RegisterPanels() {
    // Passes the name alone, where UIState also passes a callback, so this record's fields are not
    // listed here. It precedes OrientationLayout, which has the landscape field.
    engine::RegisterRecord<LandscapePlacement>("LandscapePlacement");
    engine::RegisterComponent<OrientationLayout>(
        "OrientationLayout", [](TypeBuilder<OrientationLayout>& t) {
            t.Field("landscape", &OrientationLayout::landscape);
        });
    // The empty callback still registers the component under its name; it just adds no fields to
    // set.
    engine::RegisterComponent<StartPanel>("StartPanel", [](TypeBuilder<StartPanel>&) {});
    engine::RegisterComponent<TutorialPanelController>(
        "TutorialPanelController", [](TypeBuilder<TutorialPanelController>& t) {
            using C = TutorialPanelController;
            t.Field("visibilityDuration", &C::visibilityDuration).Min(0.0f).Max(3600.0f);
            // The key is a string and has to match what scenes and templates write, letter for
            // letter. Changing its spelling here would cut off data that uses the present one.
            t.Field("doFadeDuartion", &C::doFadeDuartion).Min(0.0f).Max(3600.0f);
            t.Field("canvasGroup", &C::canvasGroup);
        });
    engine::RegisterComponent<CompetitionPanelBehaviour>(
        "CompetitionPanelBehaviour", [](TypeBuilder<CompetitionPanelBehaviour>& t) {
            using C = CompetitionPanelBehaviour;
            t.Field("placeText", &C::placeText);
            t.Field("placeTextShadow", &C::placeTextShadow);
            t.Field("endingText", &C::endingText);
            t.Field("endingTextShadow", &C::endingTextShadow);
        });
    engine::RegisterComponent<UIAnimationComponent>(
        "UIAnimationComponent", [](TypeBuilder<UIAnimationComponent>& t) {
            // Duration and delay are limited one by one, never as a sum: 3600 for each passes,
            // although together they come to 7200 seconds.
            t.Field("doScaleDuration", &UIAnimationComponent::doScaleDuration)
                .Min(0.0f)
                .Max(3600.0f);
            t.Field("delay", &UIAnimationComponent::delay).Min(0.0f).Max(3600.0f);
        });
    engine::RegisterComponent<LevelLabel>("LevelLabel", [](TypeBuilder<LevelLabel>& t) {
        t.Field("label", &LevelLabel::label);
        // LabelFormatRule is handed over by address and is the same check that the score and race
        // result formats use. With the text "Level {0}", level 7 would read "Level 7".
        t.Field("format", &LevelLabel::format)
            .Rule(&LabelFormatRule)
            .Tooltip("{0} is the level number");
    });
    engine::RegisterComponent<UIPulse>("UIPulse", [](TypeBuilder<UIPulse>& t) {
        // Relative to the scale, not an absolute size: 0.1 stands for a tenth of it. The range is
        // symmetric, so negative amplitudes are accepted as well.
        t.Field("amplitude", &UIPulse::amplitude)
            .Tooltip("a fraction of the scale")
            .Range(-100000.0f, 100000.0f);
        // A period of 0 lies within the limits, so code that divides by the period can't rely on
        // them to rule zero out.
        t.Field("period", &UIPulse::period).Min(0.0f).Tooltip("seconds of real time").Max(3600.0f);
    });
    // The field may stay unset: WinButton::OnEnable then looks for a Button on its own object.
    engine::RegisterComponent<WinButton>(
        "WinButton", [](TypeBuilder<WinButton>& t) { t.Field("button", &WinButton::button); });
    engine::RegisterComponent<MuteButton>("MuteButton", [](TypeBuilder<MuteButton>& t) {
        t.Field("button", &MuteButton::button);
        t.Field("soundOn", &MuteButton::soundOn);
        t.Field("soundOff", &MuteButton::soundOff);
    });
}

void RegisterProgress() {
    using Type = LevelProgressPanel::ProgressSliderType;
    // The enumeration is nested in LevelProgressPanel but registered on its own, ahead of the
    // panel whose progressSliderType field holds one of these values.
    engine::RegisterEnum<Type>(
        "ProgressSliderType", {{"Stage", Type::Stage}, {"Fill", Type::Fill}, {"Race", Type::Race}});
    engine::RegisterComponent<LevelProgressPanel>(
        "LevelProgressPanel", [](TypeBuilder<LevelProgressPanel>& t) {
            using P = LevelProgressPanel;
            t.Field("progressSliderType", &P::progressSliderType);
            // All three slider fields are registered whichever type is chosen. Nothing here links
            // the choice to its slider, so a panel set to Race has to be given its
            // raceProgressSlider separately.
            t.Field("stageProgressSlider", &P::stageProgressSlider);
            t.Field("fillProgressSlider", &P::fillProgressSlider);
            t.Field("raceProgressSlider", &P::raceProgressSlider);
            t.Field("currentLevelIndicator", &P::currentLevelIndicator);
            t.Field("nextLevelIndicator", &P::nextLevelIndicator);
            // No preprocessor condition surrounds the two debug buttons, so their keys exist in
            // every build that contains this function.
            t.Field("previousLevelButtonDEBUG", &P::previousLevelButtonDEBUG);
            t.Field("nextLevelButtonDEBUG", &P::nextLevelButtonDEBUG);
        });
    engine::RegisterComponent<StageProgressSlider>("StageProgressSlider");
    engine::RegisterComponent<FillProgressSlider>("FillProgressSlider");
    engine::RegisterComponent<RaceProgressSlider>("RaceProgressSlider");
    engine::RegisterComponent<StageIndicatorBehaviour>(
        "StageIndicatorBehaviour", [](TypeBuilder<StageIndicatorBehaviour>& t) {
            t.Field("stageBackGround", &StageIndicatorBehaviour::stageBackGround);
            t.Field("stageCompletionMark", &StageIndicatorBehaviour::stageCompletionMark);
        });
    engine::RegisterComponent<RaceIndicatorBehaviour>(
        "RaceIndicatorBehaviour", [](TypeBuilder<RaceIndicatorBehaviour>& t) {
            t.Field("MarkImage", &RaceIndicatorBehaviour::MarkImage);
            t.Field("MarkRect", &RaceIndicatorBehaviour::MarkRect);
        });
    engine::RegisterComponent<RaceProgressReporter>(
        "RaceProgressReporter", [](TypeBuilder<RaceProgressReporter>& t) {
            t.Field("panel", &RaceProgressReporter::panel);
            // The lower limit is 0.1 rather than 0, which keeps the scale positive: 0 would shrink
            // the mark to nothing and a negative value would mirror it.
            t.Field("playerMarkScale", &RaceProgressReporter::playerMarkScale)
                .Min(0.1f)
                .Max(100000.0f);
            // AsColor marks the field's value as a colour; badgeColors further down carries the
            // same mark for a whole list.
            t.Field("playerMarkRing", &RaceProgressReporter::playerMarkRing).AsColor();
            t.Field("markRing", &RaceProgressReporter::markRing).AsColor();
        });
}

void RegisterScoreAndTools() {
    engine::RegisterComponent<ScorePanel>("ScorePanel", [](TypeBuilder<ScorePanel>& t) {
        t.Field("updateScore", &ScorePanel::updateScore);
        t.Field("updateBestScore", &ScorePanel::updateBestScore);
        t.Field("tweenScore", &ScorePanel::tweenScore);
        t.Field("scoreTweenDuration", &ScorePanel::scoreTweenDuration).Min(0.0f).Max(3600.0f);
        t.Field("ScoreText", &ScorePanel::ScoreText);
        // Score and best score have separate formats, and {0} means a different number in each, so
        // a text copied from one to the other shows the other value.
        t.Field("ScoreTextFormat", &ScorePanel::ScoreTextFormat)
            .Rule(&LabelFormatRule)
            .Tooltip("{0} is the score");
        t.Field("BestScoreText", &ScorePanel::BestScoreText);
        t.Field("BestScoreTextFormat", &ScorePanel::BestScoreTextFormat)
            .Rule(&LabelFormatRule)
            .Tooltip("{0} is the best score");
    });
    engine::RegisterComponent<IdleHint>("IdleHint", [](TypeBuilder<IdleHint>& t) {
        t.Field("idleSeconds", &IdleHint::idleSeconds).Min(0.0f).Max(3600.0f);
        t.Field("fadeDuration", &IdleHint::fadeDuration).Min(0.0f).Max(3600.0f);
        t.Field("canvasGroup", &IdleHint::canvasGroup);
    });
    engine::RegisterComponent<RaceResultPanel>(
        "RaceResultPanel", [](TypeBuilder<RaceResultPanel>& t) {
            t.Field("levelLabel", &RaceResultPanel::levelLabel);
            t.Field("headline", &RaceResultPanel::headline);
            t.Field("verdict", &RaceResultPanel::verdict);
            t.Field("timeLabel", &RaceResultPanel::timeLabel);
            t.Field("coinsLabel", &RaceResultPanel::coinsLabel);
            t.Field("timeCounter", &RaceResultPanel::timeCounter);
            t.Field("seatBadge", &RaceResultPanel::seatBadge);
            // The list runs by seat from 1st, so with zero-based indexing the 3rd seat's colour is
            // entry 2. The headlines and seatBonus lists follow the same order, and a change of
            // seat order has to be made in all three.
            t.Field("badgeColors", &RaceResultPanel::badgeColors)
                .AsColor()
                .Tooltip("the badge's face by seat, from 1st");
            t.Field("levelFormat", &RaceResultPanel::levelFormat)
                .Rule(&LabelFormatRule)
                .Tooltip("{0} is the level just won");
            t.Field("headlines", &RaceResultPanel::headlines).Tooltip("by seat, from 1st");
            // The seat arrives as an ordinal, so the format adds no suffix of its own: "{0} of
            // {1}" with six riders gives "1st of 6". The chaser format is described with the seat
            // only.
            t.Field("winnerFormat", &RaceResultPanel::winnerFormat)
                .Rule(&LabelFormatRule)
                .Tooltip("{0} is the seat (1st), {1} the number of riders");
            t.Field("chaserFormat", &RaceResultPanel::chaserFormat)
                .Rule(&LabelFormatRule)
                .Tooltip("{0} is the seat (4th)");
            t.Field("timeFormat", &RaceResultPanel::timeFormat)
                .Rule(&LabelFormatRule)
                .Tooltip("{0} is the finish time");
            t.Field("coinsFormat", &RaceResultPanel::coinsFormat)
                .Rule(&LabelFormatRule)
                .Tooltip("{0} is the coins of the ride and the seat");
            t.Field("seatBonus", &RaceResultPanel::seatBonus)
                .Tooltip("coins by seat, from 1st; each seat at least 1")
                .Range(0, 1000000);
        });
    engine::RegisterComponent<TimeCounterLabel>(
        "TimeCounterLabel", [](TypeBuilder<TimeCounterLabel>& t) {
            t.Field("timeCounter", &TimeCounterLabel::timeCounter);
            t.Field("label", &TimeCounterLabel::label);
        });
    engine::RegisterComponent<AdvancedContentSizeFitter>(
        "AdvancedContentSizeFitter", [](TypeBuilder<AdvancedContentSizeFitter>& t) {
            // Names the engine's ContentSizeFitter as the base, so only the two added sizes are
            // described here. The engine's UI types are registered before this helper runs.
            t.Base<engine::ui::ContentSizeFitter>();
            // Each size is checked against fixed numbers and not against the other: a minimum of
            // 500 beside a maximum of 200 passes both ranges.
            t.Field("m_minSize", &AdvancedContentSizeFitter::m_minSize)
                .Range(-100000.0f, 100000.0f);
            t.Field("m_maxSize", &AdvancedContentSizeFitter::m_maxSize)
                .Range(-100000.0f, 100000.0f);
        });
    // Registered ahead of TemplateBoundedFieldInstantiator, which has a bounds field.
    engine::RegisterRecord<Bounds>("Bounds", [](TypeBuilder<Bounds>& t) {
        t.Field("center", &Bounds::center).Range(-100000.0f, 100000.0f);
        t.Field("size", &Bounds::size).Range(-100000.0f, 100000.0f);
    });
    engine::RegisterComponent<TemplateBoundedFieldInstantiator>(
        "TemplateBoundedFieldInstantiator", [](TypeBuilder<TemplateBoundedFieldInstantiator>& t) {
            // The member ends in an underscore because template is a reserved word in C++; the key
            // is a string and can do without it.
            t.Field("template", &TemplateBoundedFieldInstantiator::template_);
            t.Field("bounds", &TemplateBoundedFieldInstantiator::bounds);
            // The limits are whole numbers, and 0 is accepted, which asks for no copies at all.
            t.Field("quantity", &TemplateBoundedFieldInstantiator::quantity).Min(0).Max(1000);
        });
    engine::RegisterComponent<DebugConsoleActivation>(
        "DebugConsoleActivation", [](TypeBuilder<DebugConsoleActivation>& t) {
            t.Field("activationHoldTimeSeconds", &DebugConsoleActivation::activationHoldTimeSeconds)
                .Min(0.0f)
                .Tooltip("seconds of real time")
                .Max(3600.0f);
            t.Field("debugConsole", &DebugConsoleActivation::debugConsole);
        });
    engine::RegisterComponent<LevelDebugCommands>("LevelDebugCommands",
                                                  [](TypeBuilder<LevelDebugCommands>&) {});
}

}  // namespace

void RegisterUiTypes() {
    static bool registered = false;
    if (registered) {
        return;
    }
    // Set before the work starts, so a call that comes back here during registration returns at
    // once instead of starting over.
    registered = true;
    // The engine:: qualifier matters: without it the name would mean this very function, which
    // would return at the flag and leave the engine's types unregistered.
    engine::RegisterUiTypes();
    RegisterStates();
    RegisterPanels();
    RegisterProgress();
    RegisterScoreAndTools();
}

}  // namespace Devavuzavez::Core
