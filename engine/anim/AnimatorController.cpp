/*
 * Describes the authored fields of a controller to the data system, looks names up in its lists,
 * and turns the names that states, transitions and conditions use for each other into indices.
 * Load ties these together: it fetches the asset, copies it, checks the clips and runs Resolve on
 * the copy, giving back null when a step fails. Ids and indices are derived, so they are not
 * described as fields; Resolve fills them in. AddParameter marks the controller unresolved again,
 * so Resolve has to follow it.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/Animator.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/DataError.h"

#include <spdlog/fmt/fmt.h>

namespace engine {

// The id is left out because Resolve computes it from the name; a parameter straight from data
// still has id 0.
void AnimatorParameter::Describe(TypeBuilder<AnimatorParameter>& type) {
    type.Field("name", &AnimatorParameter::name);
    type.Field("type", &AnimatorParameter::type);
    type.Field("defaultFloat", &AnimatorParameter::defaultFloat).Range(-100000.0f, 100000.0f);
    type.Field("defaultInt", &AnimatorParameter::defaultInt).Range(-1000000, 1000000);
    type.Field("defaultBool", &AnimatorParameter::defaultBool);
}

void AnimatorCondition::Describe(TypeBuilder<AnimatorCondition>& type) {
    type.Field("parameter", &AnimatorCondition::parameter);
    type.Field("mode", &AnimatorCondition::mode);
    type.Field("threshold", &AnimatorCondition::threshold).Range(-100000.0f, 100000.0f);
}

void AnimatorState::Describe(TypeBuilder<AnimatorState>& type) {
    type.Field("name", &AnimatorState::name);
    type.Field("clip", &AnimatorState::clip);
    type.Field("speed", &AnimatorState::speed).Range(-100000.0f, 100000.0f);
    type.Field("speedParameter", &AnimatorState::speedParameter);
}

void AnimatorTransition::Describe(TypeBuilder<AnimatorTransition>& type) {
    type.Field("from", &AnimatorTransition::from);
    type.Field("to", &AnimatorTransition::to);
    type.Field("duration", &AnimatorTransition::duration).Min(0.0f).Max(3600.0f);
    type.Field("hasExitTime", &AnimatorTransition::hasExitTime);
    // Measured in lengths of the source clip, so values above 1 are allowed: 2.5 waits for two and
    // a half lengths.
    type.Field("exitTime", &AnimatorTransition::exitTime).Range(0.0f, 100.0f);
    type.Field("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf);
    type.Field("conditions", &AnimatorTransition::conditions);
}

void AnimatorLayer::Describe(TypeBuilder<AnimatorLayer>& type) {
    type.Field("name", &AnimatorLayer::name);
    type.Field("weight", &AnimatorLayer::weight).Range(0.0f, 1.0f);
    type.Field("defaultState", &AnimatorLayer::defaultState);
    type.Field("mask", &AnimatorLayer::mask);
    type.Field("states", &AnimatorLayer::states);
    type.Field("transitions", &AnimatorLayer::transitions);
}

// The resolved flag is not a field, so a controller read from data starts out unresolved.
void AnimatorController::Describe(TypeBuilder<AnimatorController>& type) {
    type.Field("name", &AnimatorController::name);
    type.Field("parameters", &AnimatorController::parameters);
    type.Field("layers", &AnimatorController::layers);
}

// Linear search that returns the first match, or -1. It compares ids only, so it finds nothing
// useful until Resolve or AddParameter has set them.
int AnimatorController::ParameterIndex(int id) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].id == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Returns the first parameter of that name; Resolve relies on this order to spot duplicates.
int AnimatorController::ParameterIndex(const std::string& parameterName) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == parameterName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorController::StateIndex(int layer, const std::string& stateName) const {
    // An unknown layer gives -1 just like an unknown state. The test must precede the cast below,
    // which would turn a negative layer into a huge index.
    if (layer < 0 || layer >= static_cast<int>(layers.size())) {
        return -1;
    }
    const auto& states = layers[static_cast<size_t>(layer)].states;
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorController::AddParameter(const std::string& parameterName, AnimatorParameterType type) {
    AnimatorParameter parameter;
    parameter.name = parameterName;
    // Set here so that lookup by id works before the next Resolve.
    parameter.id = Animator::NameToId(parameterName);
    parameter.type = type;
    // Appending leaves existing indices valid. A name already in the list is added all the same,
    // and the next Resolve reports it.
    parameters.push_back(parameter);
    m_resolved = false;
    return static_cast<int>(parameters.size()) - 1;
}

bool AnimatorController::Resolve(const std::string& file, DataReport& report) {
    // The report may already hold faults from elsewhere; only those added from here on count
    // against this controller.
    const size_t before = report.Count();
    for (size_t p = 0; p < parameters.size(); ++p) {
        parameters[p].id = Animator::NameToId(parameters[p].name);
        // The lookup finds the first holder of a name, so only later ones are reported: with
        // "Ride" at 0 and 2, index 2 looks up 0 and is a duplicate, while index 0 finds itself.
        if (ParameterIndex(parameters[p].name) != static_cast<int>(p)) {
            report.Add(file, fmt::format("/fields/parameters/{}/name", p),
                       "duplicate parameter '" + parameters[p].name + "'");
        }
    }
    if (layers.empty()) {
        report.Add(file, "/fields/layers", "a controller needs at least one layer");
    }
    for (size_t l = 0; l < layers.size(); ++l) {
        AnimatorLayer& layer = layers[l];
        const int layerIndex = static_cast<int>(l);
        const std::string where = fmt::format("/fields/layers/{}", l);
        if (layer.states.empty()) {
            report.Add(file, where + "/states", "a layer needs at least one state");
            // With no states, every name lookup in this layer would fail too, so the one fault
            // stands for them all.
            continue;
        }
        layer.defaultStateIndex =
            layer.defaultState.empty() ? 0 : StateIndex(layerIndex, layer.defaultState);
        if (layer.defaultStateIndex < 0) {
            report.Add(file, where + "/defaultState", "no state '" + layer.defaultState + "'");
        }
        for (size_t s = 0; s < layer.states.size(); ++s) {
            AnimatorState& state = layer.states[s];
            // Cleared first so that a second Resolve keeps no old index once the speed parameter
            // has been emptied.
            state.speedParameterIndex = -1;
            if (state.speedParameter.empty()) {
                continue;
            }
            state.speedParameterIndex = ParameterIndex(state.speedParameter);
            // The -1 test comes first, since the type check indexes the list with this value.
            if (state.speedParameterIndex < 0 ||
                parameters[static_cast<size_t>(state.speedParameterIndex)].type !=
                    AnimatorParameterType::Float) {
                report.Add(file, fmt::format("{}/states/{}/speedParameter", where, s),
                           "no float parameter '" + state.speedParameter + "'");
            }
        }
        for (size_t t = 0; t < layer.transitions.size(); ++t) {
            AnimatorTransition& transition = layer.transitions[t];
            const std::string at = fmt::format("{}/transitions/{}", where, t);
            transition.fromIndex = transition.from == "Any"
                                       ? AnimatorTransition::kAnyState
                                       : StateIndex(layerIndex, transition.from);
            // kAnyState and "not found" are both -1, so the index cannot tell them apart and the
            // name is tested as well. A misspelt "Idel" would otherwise pass for an any-state
            // transition.
            if (transition.from != "Any" && transition.fromIndex < 0) {
                report.Add(file, at + "/from", "no state '" + transition.from + "'");
            }
            transition.toIndex = StateIndex(layerIndex, transition.to);
            if (transition.toIndex < 0) {
                report.Add(file, at + "/to", "no state '" + transition.to + "'");
            }
            // An empty condition list holds trivially, so without an exit time nothing would delay
            // the transition.
            if (transition.conditions.empty() && !transition.hasExitTime) {
                report.Add(file, at, "a transition needs a condition or an exit time");
            }
            for (size_t c = 0; c < transition.conditions.size(); ++c) {
                AnimatorCondition& condition = transition.conditions[c];
                condition.parameterIndex = ParameterIndex(condition.parameter);
                if (condition.parameterIndex < 0) {
                    report.Add(file, fmt::format("{}/conditions/{}/parameter", at, c),
                               "no parameter '" + condition.parameter + "'");
                }
            }
        }
    }
    // Faults are collected to the end rather than stopping at the first, so one run reports them
    // all.
    m_resolved = report.Count() == before;
    return m_resolved;
}

std::shared_ptr<AnimatorController> AnimatorController::Load(AssetDatabase& assets,
                                                             const std::string& path,
                                                             DataReport& report) {
    RegisterAnimationTypes();
    AssetRef<AnimatorController> loaded = assets.Load<AnimatorController>(path, report);
    if (!loaded) {
        return nullptr;
    }
    // Resolve writes ids and indices into the controller, which must not reach the shared asset.
    auto controller = std::make_shared<AnimatorController>(*loaded);
    bool ok = true;
    for (const AnimatorLayer& layer : controller->layers) {
        for (const AnimatorState& state : layer.states) {
            // States without a clip are valid and skipped. A failed check only clears the flag, so
            // the remaining clips are still checked.
            if (state.clip && !state.clip->Check(assets.DisplayName(state.clip.Path()), report)) {
                ok = false;
            }
        }
    }
    // Resolve stands first so that it runs even after a clip has failed; with the operands
    // swapped, the short circuit would hide its faults.
    if (!controller->Resolve(assets.DisplayName(loaded.Path()), report) || !ok) {
        return nullptr;
    }
    return controller;
}

}  // namespace engine
