#pragma once
#include "engine/anim/AnimationClip.h"
#include "engine/data/AssetRef.h"
#include "engine/data/TypeBuilder.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AssetDatabase;
class DataReport;

enum class AnimatorParameterType : uint8_t { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
    int id = 0;  // Animator::NameToId(name), set by Resolve

    static void Describe(TypeBuilder<AnimatorParameter>& type);
};

enum class ConditionMode : uint8_t {
    If,        // bool or trigger set
    IfNot,     // bool or trigger not set
    Equals,    // int equal to threshold
    NotEqual,  // int different from threshold
    Greater,   // int or float above threshold
    Less,      // int or float below threshold
};

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;
    int parameterIndex = -1;  // set by Resolve

    static void Describe(TypeBuilder<AnimatorCondition>& type);
};

struct AnimatorState {
    std::string name;
    AssetRef<AnimationClip> clip;  // none: the state holds the pose beneath it
    float speed = 1.0f;
    std::string speedParameter;  // a float parameter that multiplies speed; empty for none
    int speedParameterIndex = -1;

    static void Describe(TypeBuilder<AnimatorState>& type);
};

// A way out of a state, or out of any state (from "Any"). It fires when every condition
// holds and, with an exit time, once the source has played that far (a fraction of its
// clip). Firing uses up the triggers it tested.
struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    std::string from = "Any";
    std::string to;
    float duration = 0.1f;  // seconds of cross-fade
    bool hasExitTime = false;
    float exitTime = 1.0f;
    // Any-state transitions only: whether they may restart the state already playing. When
    // not, a trigger asking for the current state is used up without a restart.
    bool canTransitionToSelf = false;
    std::vector<AnimatorCondition> conditions;
    int fromIndex = kAnyState;  // set by Resolve
    int toIndex = 0;

    static void Describe(TypeBuilder<AnimatorTransition>& type);
};

// One state machine over the body. A higher layer overrides the layers below it with its
// weight, on the transforms its clips animate (and only below mask paths when given).
struct AnimatorLayer {
    std::string name;
    float weight = 1.0f;
    std::string defaultState;       // empty: the first state
    std::vector<std::string> mask;  // path prefixes; empty: everything
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int defaultStateIndex = 0;  // set by Resolve

    static void Describe(TypeBuilder<AnimatorLayer>& type);
};

// State machines as data, an asset file of type "AnimatorController", shared by every
// animator that plays them:
//
//   { "type": "AnimatorController",
//     "fields": { "parameters": [ { "name": "Ride", "type": "Trigger" } ],
//                 "layers": [ { "name": "Base", "defaultState": "Idle",
//                               "states": [ { "name": "Idle", "clip": "animations/Idle.json" } ],
//                               "transitions": [ { "from": "Any", "to": "Ride", "duration": 0.2,
//                                   "conditions": [ { "parameter": "Ride", "mode": "If" } ] } ] } ]
//                                   } }
//
// States, transitions and conditions name each other; Resolve turns the names into indices.
class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    int ParameterIndex(int id) const;
    int ParameterIndex(const std::string& parameterName) const;
    int StateIndex(int layer, const std::string& stateName) const;
    // Adds a parameter (by code rather than data); returns its index.
    int AddParameter(const std::string& parameterName, AnimatorParameterType type);

    // Checks the names (unknown states or parameters, duplicates, a transition with neither
    // condition nor exit time) and sets the indices; faults go to the report under file.
    bool Resolve(const std::string& file, DataReport& report);
    bool Resolved() const { return m_resolved; }

    // The controller at path in the database, with its clips, checked and resolved: a copy
    // of its own, so that the shared asset stays as loaded. None (faults reported) otherwise.
    static std::shared_ptr<AnimatorController> Load(AssetDatabase& assets, const std::string& path,
                                                    DataReport& report);

    static void Describe(TypeBuilder<AnimatorController>& type);

private:
    bool m_resolved = false;
};

}  // namespace engine
