#pragma once
#include "engine/anim/AnimationClip.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class AnimatorParameterType : uint8_t { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    int id = 0;  // Animator::StringToHash(name)
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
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
    int parameter = -1;  // index into the controller's parameters
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;  // none: the state holds the pose beneath it
    float speed = 1.0f;
    int speedParameter = -1;  // a float parameter that multiplies speed, or -1
};

// A way out of a state (from >= 0) or out of any state (from = kAnyState). It fires when
// every condition holds and, with an exit time, once the source has played that far (a
// fraction of its clip, counted over loops). Firing uses up the triggers it tested.
struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = 0;
    float duration = 0.1f;  // seconds of cross-fade
    bool hasExitTime = false;
    float exitTime = 1.0f;
    // Any-state transitions only: whether they may restart the state already playing. When
    // not, a trigger asking for the current state is used up without a restart.
    bool canTransitionToSelf = false;
    std::vector<AnimatorCondition> conditions;
};

// One state machine over the body. A higher layer overrides the layers below it with its
// weight, on the transforms its clips animate (and only below mask paths when given).
struct AnimatorLayer {
    std::string name;
    float weight = 1.0f;
    int defaultState = 0;
    std::vector<std::string> mask;  // path prefixes; empty: everything
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
};

// State machines loaded from data, shared by every animator that plays them:
//
//   { "parameters": [ { "name": "Ride", "type": "trigger" },
//                     { "name": "JumpType", "type": "int", "default": 0 } ],
//     "layers": [ { "name": "Base", "defaultState": "Idle",
//                   "states": [ { "name": "Idle", "clip": "animations/Idle.json" } ],
//                   "transitions": [ { "from": "Any", "to": "Ride", "duration": 0.2,
//                                      "conditions": [ { "parameter": "Ride", "mode": "if" } ] } ]
//                                      } ] }
//
// Clip paths are relative to the assets folder and may not leave it. Modes: "if", "ifnot",
// "equals", "notequal", "greater", "less".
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

    // assetsRoot is the folder clip paths are relative to; clips already loaded by path
    // are shared through the cache.
    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& json,
                                                        const std::string& source,
                                                        const std::string& assetsRoot,
                                                        std::string& error);
    // relativePath lies under assetsRoot, like the clips it names.
    static std::shared_ptr<AnimatorController> LoadFile(const std::string& assetsRoot,
                                                        const std::string& relativePath,
                                                        std::string& error);
};

// Clips by path under an assets folder, loaded once.
std::shared_ptr<AnimationClip> LoadClipAsset(const std::string& assetsRoot,
                                             const std::string& relativePath, std::string& error);

}  // namespace engine
