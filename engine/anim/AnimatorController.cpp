#include "engine/anim/AnimatorController.h"

#include "engine/anim/Animator.h"

#include <nlohmann/json.hpp>

#include <spdlog/fmt/fmt.h>

#include <map>

namespace engine {

int AnimatorController::ParameterIndex(int id) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].id == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorController::ParameterIndex(const std::string& parameterName) const {
    return ParameterIndex(Animator::StringToHash(parameterName));
}

int AnimatorController::StateIndex(int layer, const std::string& stateName) const {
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
    parameter.id = Animator::StringToHash(parameterName);
    parameter.type = type;
    parameters.push_back(parameter);
    return static_cast<int>(parameters.size()) - 1;
}

std::shared_ptr<AnimationClip> LoadClipAsset(const std::string& assetsRoot,
                                             const std::string& relativePath, std::string& error) {
    // Clips are immutable once loaded, so every controller and player shares them.
    static std::map<std::string, std::shared_ptr<AnimationClip>> cache;
    if (!IsSafeAssetPath(relativePath)) {
        error = relativePath + ": a clip path must stay inside the assets folder";
        return nullptr;
    }
    const std::string full = assetsRoot.empty() ? relativePath : assetsRoot + "/" + relativePath;
    const auto found = cache.find(full);
    if (found != cache.end()) {
        return found->second;
    }
    auto clip = AnimationClip::LoadFile(full, error);
    if (clip) {
        cache.emplace(full, clip);
    }
    return clip;
}

namespace {

bool Fail(std::string& error, const std::string& source, const std::string& where,
          const std::string& why) {
    error = fmt::format("{}: {}: {}", source, where, why);
    return false;
}

bool ReadParameter(const nlohmann::json& json, const std::string& source, const std::string& where,
                   AnimatorParameter& parameter, std::string& error) {
    if (!json.is_object() || !json.contains("name") || !json["name"].is_string()) {
        return Fail(error, source, where + "/name", "a parameter needs a name");
    }
    parameter.name = json["name"].get<std::string>();
    parameter.id = Animator::StringToHash(parameter.name);
    const std::string type = json.value("type", std::string());
    const auto defaultValue = json.find("default");
    const bool hasDefault = defaultValue != json.end();
    if (type == "float") {
        parameter.type = AnimatorParameterType::Float;
        if (hasDefault && !defaultValue->is_number()) {
            return Fail(error, source, where + "/default", "not a number");
        }
        parameter.defaultFloat = hasDefault ? defaultValue->get<float>() : 0.0f;
    } else if (type == "int") {
        parameter.type = AnimatorParameterType::Int;
        if (hasDefault && !defaultValue->is_number_integer()) {
            return Fail(error, source, where + "/default", "not an integer");
        }
        parameter.defaultInt = hasDefault ? defaultValue->get<int>() : 0;
    } else if (type == "bool") {
        parameter.type = AnimatorParameterType::Bool;
        if (hasDefault && !defaultValue->is_boolean()) {
            return Fail(error, source, where + "/default", "not a boolean");
        }
        parameter.defaultBool = hasDefault && defaultValue->get<bool>();
    } else if (type == "trigger") {
        parameter.type = AnimatorParameterType::Trigger;
    } else {
        return Fail(error, source, where + "/type", "unknown parameter type '" + type + "'");
    }
    return true;
}

bool ReadMode(const std::string& text, ConditionMode& mode) {
    static const std::pair<const char*, ConditionMode> kModes[] = {
        {"if", ConditionMode::If},           {"ifnot", ConditionMode::IfNot},
        {"equals", ConditionMode::Equals},   {"notequal", ConditionMode::NotEqual},
        {"greater", ConditionMode::Greater}, {"less", ConditionMode::Less},
    };
    for (const auto& [name, value] : kModes) {
        if (text == name) {
            mode = value;
            return true;
        }
    }
    return false;
}

bool ReadTransition(const nlohmann::json& json, const std::string& source, const std::string& where,
                    const AnimatorController& controller, int layer, AnimatorTransition& transition,
                    std::string& error) {
    if (!json.is_object()) {
        return Fail(error, source, where, "a transition is an object");
    }
    const std::string from = json.value("from", std::string("Any"));
    if (from == "Any") {
        transition.from = AnimatorTransition::kAnyState;
    } else {
        transition.from = controller.StateIndex(layer, from);
        if (transition.from < 0) {
            return Fail(error, source, where + "/from", "no state '" + from + "'");
        }
    }
    const std::string to = json.value("to", std::string());
    transition.to = controller.StateIndex(layer, to);
    if (transition.to < 0) {
        return Fail(error, source, where + "/to", "no state '" + to + "'");
    }
    transition.duration = json.value("duration", 0.1f);
    if (!(transition.duration >= 0.0f)) {
        return Fail(error, source, where + "/duration", "a duration is not negative");
    }
    const auto exitTime = json.find("exitTime");
    transition.hasExitTime = exitTime != json.end();
    if (transition.hasExitTime) {
        if (!exitTime->is_number()) {
            return Fail(error, source, where + "/exitTime", "not a number");
        }
        transition.exitTime = exitTime->get<float>();
    }
    transition.canTransitionToSelf = json.value("canTransitionToSelf", false);
    const auto conditions = json.find("conditions");
    if (conditions != json.end()) {
        if (!conditions->is_array()) {
            return Fail(error, source, where + "/conditions", "not an array");
        }
        for (size_t c = 0; c < conditions->size(); ++c) {
            const nlohmann::json& item = (*conditions)[c];
            const std::string itemWhere = fmt::format("{}/conditions/{}", where, c);
            AnimatorCondition condition;
            const std::string parameter = item.value("parameter", std::string());
            condition.parameter = controller.ParameterIndex(parameter);
            if (condition.parameter < 0) {
                return Fail(error, source, itemWhere + "/parameter",
                            "no parameter '" + parameter + "'");
            }
            const std::string mode = item.value("mode", std::string("if"));
            if (!ReadMode(mode, condition.mode)) {
                return Fail(error, source, itemWhere + "/mode", "unknown mode '" + mode + "'");
            }
            condition.threshold = item.value("threshold", 0.0f);
            transition.conditions.push_back(condition);
        }
    }
    if (transition.conditions.empty() && !transition.hasExitTime) {
        return Fail(error, source, where, "a transition needs a condition or an exit time");
    }
    return true;
}

bool ReadLayer(const nlohmann::json& json, const std::string& source, const std::string& where,
               const std::string& assetsRoot, AnimatorController& controller, int layerIndex,
               std::string& error) {
    AnimatorLayer& layer = controller.layers[static_cast<size_t>(layerIndex)];
    if (!json.is_object()) {
        return Fail(error, source, where, "a layer is an object");
    }
    layer.name = json.value("name", std::string());
    layer.weight = json.value("weight", 1.0f);
    if (json.contains("mask")) {
        if (!json["mask"].is_array()) {
            return Fail(error, source, where + "/mask", "not an array");
        }
        for (const auto& path : json["mask"]) {
            if (!path.is_string()) {
                return Fail(error, source, where + "/mask", "paths are strings");
            }
            layer.mask.push_back(path.get<std::string>());
        }
    }
    const auto states = json.find("states");
    if (states == json.end() || !states->is_array() || states->empty()) {
        return Fail(error, source, where + "/states", "a layer needs at least one state");
    }
    for (size_t s = 0; s < states->size(); ++s) {
        const nlohmann::json& item = (*states)[s];
        const std::string itemWhere = fmt::format("{}/states/{}", where, s);
        if (!item.is_object() || !item.contains("name") || !item["name"].is_string()) {
            return Fail(error, source, itemWhere + "/name", "a state needs a name");
        }
        AnimatorState state;
        state.name = item["name"].get<std::string>();
        state.speed = item.value("speed", 1.0f);
        if (item.contains("clip")) {
            if (!item["clip"].is_string()) {
                return Fail(error, source, itemWhere + "/clip", "not a string");
            }
            std::string clipError;
            state.clip = LoadClipAsset(assetsRoot, item["clip"].get<std::string>(), clipError);
            if (!state.clip) {
                return Fail(error, source, itemWhere + "/clip", clipError);
            }
        }
        if (item.contains("speedParameter")) {
            const std::string parameter = item.value("speedParameter", std::string());
            state.speedParameter = controller.ParameterIndex(parameter);
            if (state.speedParameter < 0 ||
                controller.parameters[static_cast<size_t>(state.speedParameter)].type !=
                    AnimatorParameterType::Float) {
                return Fail(error, source, itemWhere + "/speedParameter",
                            "no float parameter '" + parameter + "'");
            }
        }
        layer.states.push_back(std::move(state));
    }
    const std::string defaultState = json.value("defaultState", layer.states.front().name);
    layer.defaultState = controller.StateIndex(layerIndex, defaultState);
    if (layer.defaultState < 0) {
        return Fail(error, source, where + "/defaultState", "no state '" + defaultState + "'");
    }
    const auto transitions = json.find("transitions");
    if (transitions != json.end()) {
        if (!transitions->is_array()) {
            return Fail(error, source, where + "/transitions", "not an array");
        }
        for (size_t t = 0; t < transitions->size(); ++t) {
            AnimatorTransition transition;
            if (!ReadTransition((*transitions)[t], source,
                                fmt::format("{}/transitions/{}", where, t), controller, layerIndex,
                                transition, error)) {
                return false;
            }
            layer.transitions.push_back(std::move(transition));
        }
    }
    return true;
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& json,
                                                                 const std::string& source,
                                                                 const std::string& assetsRoot,
                                                                 std::string& error) {
    if (!json.is_object()) {
        Fail(error, source, "/", "a controller is an object");
        return nullptr;
    }
    auto controller = std::make_shared<AnimatorController>();
    controller->name = json.value("name", std::string());
    if (json.contains("parameters")) {
        const nlohmann::json& parameters = json["parameters"];
        if (!parameters.is_array()) {
            Fail(error, source, "/parameters", "not an array");
            return nullptr;
        }
        for (size_t p = 0; p < parameters.size(); ++p) {
            AnimatorParameter parameter;
            if (!ReadParameter(parameters[p], source, fmt::format("/parameters/{}", p), parameter,
                               error)) {
                return nullptr;
            }
            if (controller->ParameterIndex(parameter.id) >= 0) {
                Fail(error, source, fmt::format("/parameters/{}/name", p),
                     "duplicate parameter '" + parameter.name + "'");
                return nullptr;
            }
            controller->parameters.push_back(parameter);
        }
    }
    const auto layers = json.find("layers");
    if (layers == json.end() || !layers->is_array() || layers->empty()) {
        Fail(error, source, "/layers", "a controller needs at least one layer");
        return nullptr;
    }
    controller->layers.resize(layers->size());
    for (size_t l = 0; l < layers->size(); ++l) {
        if (!ReadLayer((*layers)[l], source, fmt::format("/layers/{}", l), assetsRoot, *controller,
                       static_cast<int>(l), error)) {
            return nullptr;
        }
    }
    return controller;
}

std::shared_ptr<AnimatorController> AnimatorController::LoadFile(const std::string& assetsRoot,
                                                                 const std::string& relativePath,
                                                                 std::string& error) {
    if (!IsSafeAssetPath(relativePath)) {
        error = relativePath + ": a controller path must stay inside the assets folder";
        return nullptr;
    }
    const std::string full = assetsRoot.empty() ? relativePath : assetsRoot + "/" + relativePath;
    std::string text;
    if (!ReadTextFile(full, text, error)) {
        return nullptr;
    }
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        Fail(error, full, "/", "not valid JSON");
        return nullptr;
    }
    return FromJson(json, full, assetsRoot, error);
}

}  // namespace engine
