/*
 * Runs a layered state machine over animation clips and writes the blended result to the
 * transforms below its object. Rebind turns track paths into indices into m_bones and records the
 * rest poses; m_accumulators and m_pose run parallel to that array. Evaluate then steps the
 * transitions and clocks of the layers, blends them in PoseLayers, lets IK listeners set goals and
 * solves those, and finally runs the sibling solvers. The order matters, since a later stage
 * adjusts the pose that an earlier one wrote. Parameter values sit in m_values in the order of the
 * controller's parameters, and conditions read them by index.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/IKSolvers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/DataError.h"
#include "engine/math/Euler.h"
#include "engine/math/VectorMath.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cstring>
#include <limits>

namespace engine {

namespace {

// Position is 1, Rotation 2 and Scale 4, so a bone's animated properties fit in one byte.
constexpr uint8_t Bit(ClipProperty property) {
    return static_cast<uint8_t>(1u << static_cast<unsigned>(property));
}

// An empty mask lets every path in. A prefix has to end at a path boundary: "Hips/Spine" covers
// itself and "Hips/Spine/Chest" but not "Hips/Spine1".
bool InMask(const std::vector<std::string>& mask, const std::string& path) {
    if (mask.empty()) {
        return true;
    }
    for (const std::string& prefix : mask) {
        if (path.compare(0, prefix.size(), prefix) == 0 &&
            (path.size() == prefix.size() || prefix.empty() || path[prefix.size()] == '/')) {
            return true;
        }
    }
    return false;
}

// CurrentStateName returns a reference, so its answer for "no state" must outlive the call.
const std::string kNoState;

// Every key holds the same value, so sampling gives that value whatever the time. Compared
// bit for bit: keys of 0 and -0 would blend to a zero of either sign.
bool IsConstant(const ClipTrack& track) {
    // Constant tracks are later read through keys.front(), so one without keys must not count as
    // constant.
    if (track.keys.empty()) {
        return false;
    }
    const glm::vec3& first = track.keys.front().value;
    for (const ClipKey& key : track.keys) {
        if (std::memcmp(&key.value, &first, sizeof(first)) != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

// A 32-bit FNV-1a hash. The arithmetic is unsigned so that it wraps without undefined behaviour,
// and the cast of each character gives the same id whether char is signed or not. Ids may come out
// negative.
int Animator::NameToId(const std::string& name) {
    uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

// Binds at once, whereas AssignController alone leaves that to Start or the next Evaluate. With no
// controller, Rebind still puts the old bones back to rest and drops them.
void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    AssignController(std::move(controller));
    Rebind();
}

void Animator::AssignController(std::shared_ptr<AnimatorController> controller) {
    if (controller && !controller->Resolved()) {
        // Built in code rather than loaded: its names still need their indices.
        DataReport report;
        if (!controller->Resolve(controller->name, report)) {
            // A controller with unresolved names is logged and dropped, since the indices that
            // stepping relies on would be missing.
            report.LogErrors();
            controller = nullptr;
        }
    }
    m_controller = std::move(controller);
    // Filled in the order of the controller's parameters, so one slot number serves both lists.
    // Values set earlier are lost and start from the defaults again.
    m_values.clear();
    if (m_controller) {
        for (const AnimatorParameter& parameter : m_controller->parameters) {
            ParameterValue value;
            // Int parameters share the float field with Float ones; Bool and Trigger parameters
            // use the flag.
            value.number = parameter.type == AnimatorParameterType::Int
                               ? static_cast<float>(parameter.defaultInt)
                               : parameter.defaultFloat;
            value.flag = parameter.defaultBool;
            m_values.push_back(value);
        }
    }
    // m_bones and m_layers still describe the previous binding here; the flag keeps PosesRotation
    // from answering out of them and makes Evaluate rebind before it steps.
    m_bindPending = m_controller != nullptr;
    ++m_bindCount;
}

// Tells whether PoseLayers writes this bone's rotation. Rig bones count even when no clip turns
// them, because Rebind marks them as well.
bool Animator::PosesRotation(const Transform& bone) const {
    if (!m_controller || m_bindPending) {
        return false;
    }
    for (const Bone& entry : m_bones) {
        if (entry.transform.Get() == &bone) {
            return (entry.animated & Bit(ClipProperty::Rotation)) != 0;
        }
    }
    return false;
}

// Finds the bone bound to a path or adds it, giving -1 when no such transform exists. The local
// pose at the moment of adding is kept as the rest pose, so Rebind must have restored the old rest
// before calling this. Bones are only appended while binding, so indices already handed out stay
// valid.
int Animator::BoneIndex(const std::string& path) {
    for (size_t i = 0; i < m_bones.size(); ++i) {
        if (m_bones[i].path == path) {
            return static_cast<int>(i);
        }
    }
    Transform* transform = path.empty() ? &GetTransform() : GetTransform().Find(path);
    if (!transform) {
        return -1;
    }
    Bone bone;
    bone.transform = transform;
    bone.path = path;
    bone.restPosition = transform->LocalPosition();
    bone.restRotation = transform->LocalRotation();
    bone.restScale = transform->LocalScale();
    m_bones.push_back(bone);
    return static_cast<int>(m_bones.size()) - 1;
}

void Animator::Rebind() {
    m_bindPending = false;
    m_cullingBoundsPending = true;
    ++m_bindCount;
    // Restore the rest pose first, so that binding again does not take a posed body as rest.
    for (const Bone& bone : m_bones) {
        if (Transform* transform = bone.transform.Get()) {
            transform->SetLocalPositionAndRotation(bone.restPosition, bone.restRotation);
            transform->SetLocalScale(bone.restScale);
        }
    }
    m_bones.clear();
    m_layers.clear();
    if (!m_controller) {
        return;
    }
    m_layers.resize(m_controller->layers.size());
    for (size_t l = 0; l < m_controller->layers.size(); ++l) {
        const AnimatorLayer& definition = m_controller->layers[l];
        LayerRuntime& layer = m_layers[l];
        // The first layer starts at full weight whatever its definition says, as it is the base
        // the others blend over.
        layer.weight = l == 0 ? 1.0f : definition.weight;
        // A negative index, meaning no default state, falls back to the first state.
        layer.current = std::max(definition.defaultStateIndex, 0);
        layer.clips.resize(definition.states.size());
        layer.transitionsFrom.resize(definition.states.size());
        // Sorts the transitions by the state they can leave, keeping their order in the
        // definition, which is their priority in TryTransitions. With A to B, any to C, and B to A
        // as transitions 0, 1 and 2, A gets {0, 1}, B gets {1, 2} and C gets {1}; the list used
        // during a fade is {1}.
        for (size_t t = 0; t < definition.transitions.size(); ++t) {
            const int from = definition.transitions[t].fromIndex;
            if (from == AnimatorTransition::kAnyState) {
                layer.anyStateTransitions.push_back(static_cast<int>(t));
            }
            for (size_t s = 0; s < definition.states.size(); ++s) {
                if (from == AnimatorTransition::kAnyState || from == static_cast<int>(s)) {
                    layer.transitionsFrom[s].push_back(static_cast<int>(t));
                }
            }
        }
        for (size_t s = 0; s < definition.states.size(); ++s) {
            const AnimationClip* clip = definition.states[s].clip.Get();
            if (!clip) {
                continue;
            }
            for (const ClipTrack& track : clip->tracks) {
                if (!InMask(definition.mask, track.path)) {
                    continue;
                }
                const int bone = BoneIndex(track.path);
                if (bone < 0) {
                    continue;  // a clip made for a fuller body: its extra tracks do nothing here
                }
                // PoseLayers writes only the marked properties, so other code may freely move the
                // rest of the transform.
                m_bones[static_cast<size_t>(bone)].animated |= Bit(track.property);
                // The entry points into the clip's own track list, which must therefore stay
                // unchanged until the next binding.
                BoundTrack bound{bone, track.property, &track};
                bound.constant = IsConstant(track);
                // Converting the angles once here spares Accumulate the conversion in each frame.
                if (bound.constant && track.property == ClipProperty::Rotation) {
                    bound.constantRotation = EulerToQuat(track.keys.front().value);
                }
                layer.clips[s].tracks.push_back(bound);
            }
        }
    }
    // The IK pass bends the rig's bones; starting each frame from their rest (or animated)
    // rotation keeps the bends from piling up over frames.
    auto addRigBone = [this](const Handle<Transform>& handle) {
        Transform* transform = handle.Get();
        if (!transform) {
            return;
        }
        for (Bone& bone : m_bones) {
            if (bone.transform.Get() == transform) {
                // Clips may drive only this bone's position, say; with the bit added, its rest
                // rotation is written each frame too. The rest pose recorded earlier is kept.
                bone.animated |= Bit(ClipProperty::Rotation);
                return;
            }
        }
        Bone bone;
        bone.transform = transform;
        bone.path = "\x01rig";  // never a clip path
        bone.restPosition = transform->LocalPosition();
        bone.restRotation = transform->LocalRotation();
        bone.restScale = transform->LocalScale();
        bone.animated = Bit(ClipProperty::Rotation);
        m_bones.push_back(bone);
    };
    addRigBone(rig.hips);
    addRigBone(rig.spine);
    addRigBone(rig.chest);
    addRigBone(rig.head);
    for (const HumanoidRig::Limb& limb : rig.limbs) {
        addRigBone(limb.upper);
        addRigBone(limb.lower);
        addRigBone(limb.end);
    }
    // Sized once per binding, so that posing a frame needs no allocation for them.
    m_accumulators.assign(m_bones.size(), BoneAccumulator{});
    m_pose.assign(m_bones.size(), Pose{});
}

// Gives -1 without a controller or for an unknown id. The setters then do nothing and the getters
// answer 0 or false, so callers need not test HasParameter first.
int Animator::ParameterSlot(int id) const {
    return m_controller ? m_controller->ParameterIndex(id) : -1;
}

// The trigger stays raised until ConsumeTriggers lowers it for a transition whose conditions hold,
// or ResetTrigger is called. Raising it twice before that counts once.
void Animator::SetTrigger(int id) {
    const int slot = ParameterSlot(id);
    if (slot >= 0) {
        m_values[static_cast<size_t>(slot)].flag = true;
    }
}

void Animator::ResetTrigger(int id) {
    const int slot = ParameterSlot(id);
    if (slot >= 0) {
        m_values[static_cast<size_t>(slot)].flag = false;
    }
}

// The parameter's type is not checked: this writes the same number as SetFloat and leaves the flag
// alone.
void Animator::SetInteger(int id, int value) {
    const int slot = ParameterSlot(id);
    if (slot >= 0) {
        m_values[static_cast<size_t>(slot)].number = static_cast<float>(value);
    }
}

void Animator::SetFloat(int id, float value) {
    const int slot = ParameterSlot(id);
    if (slot >= 0) {
        m_values[static_cast<size_t>(slot)].number = value;
    }
}

void Animator::SetBool(int id, bool value) {
    const int slot = ParameterSlot(id);
    if (slot >= 0) {
        m_values[static_cast<size_t>(slot)].flag = value;
    }
}

// Drops the fraction, so 2.9 reads as 2, just as the Equals condition sees it.
int Animator::GetInteger(int id) const {
    const int slot = ParameterSlot(id);
    return slot >= 0 ? static_cast<int>(m_values[static_cast<size_t>(slot)].number) : 0;
}

float Animator::GetFloat(int id) const {
    const int slot = ParameterSlot(id);
    return slot >= 0 ? m_values[static_cast<size_t>(slot)].number : 0.0f;
}

bool Animator::GetBool(int id) const {
    const int slot = ParameterSlot(id);
    return slot >= 0 && m_values[static_cast<size_t>(slot)].flag;
}

bool Animator::HasParameter(int id) const {
    return ParameterSlot(id) >= 0;
}

// Clamps to 0..1 and ignores a layer out of range. The next Rebind puts the weights back to those
// of the controller.
void Animator::SetLayerWeight(int layer, float weight) {
    if (layer >= 0 && layer < LayerCount()) {
        m_layers[static_cast<size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
    }
}

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < LayerCount() ? m_layers[static_cast<size_t>(layer)].weight : 0.0f;
}

// During a fade this is the state being faded to, so a caller sees the new state as soon as the
// transition starts.
int Animator::CurrentState(int layer) const {
    if (layer < 0 || layer >= LayerCount()) {
        return -1;
    }
    const LayerRuntime& runtime = m_layers[static_cast<size_t>(layer)];
    return runtime.next >= 0 ? runtime.next : runtime.current;
}

const std::string& Animator::CurrentStateName(int layer) const {
    const int state = CurrentState(layer);
    return state >= 0 ? m_controller->layers[static_cast<size_t>(layer)]
                            .states[static_cast<size_t>(state)]
                            .name
                      : kNoState;
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < LayerCount() && m_layers[static_cast<size_t>(layer)].next >= 0;
}

// Belongs to the state CurrentState reports. The time is not wrapped, so for a looping clip it
// keeps growing past the clip's length.
float Animator::CurrentStateTime(int layer) const {
    if (layer < 0 || layer >= LayerCount()) {
        return 0.0f;
    }
    const LayerRuntime& runtime = m_layers[static_cast<size_t>(layer)];
    return runtime.next >= 0 ? runtime.nextTime : runtime.currentTime;
}

// Jumps to the state without a fade, dropping any fade in progress. Playing the current state
// starts it over; an unknown state changes nothing.
void Animator::Play(int layer, const std::string& stateName) {
    const int state = m_controller ? m_controller->StateIndex(layer, stateName) : -1;
    if (state < 0) {
        return;
    }
    LayerRuntime& runtime = m_layers[static_cast<size_t>(layer)];
    runtime.current = state;
    runtime.currentTime = 0.0f;
    runtime.next = -1;
}

// The goal's number also picks the limb in rig.limbs, so both must keep the same order. RunIKPass
// does not reset goals: a weight holds until it is set again.
void Animator::SetIKPositionWeight(IKGoal goal, float weight) {
    m_goals[static_cast<size_t>(goal)].positionWeight = std::clamp(weight, 0.0f, 1.0f);
}

void Animator::SetIKRotationWeight(IKGoal goal, float weight) {
    m_goals[static_cast<size_t>(goal)].rotationWeight = std::clamp(weight, 0.0f, 1.0f);
}

void Animator::SetIKPosition(IKGoal goal, const glm::vec3& position) {
    m_goals[static_cast<size_t>(goal)].position = position;
}

void Animator::SetIKRotation(IKGoal goal, const glm::quat& rotation) {
    m_goals[static_cast<size_t>(goal)].rotation = rotation;
}

float Animator::GetIKPositionWeight(IKGoal goal) const {
    return m_goals[static_cast<size_t>(goal)].positionWeight;
}

float Animator::GetIKRotationWeight(IKGoal goal) const {
    return m_goals[static_cast<size_t>(goal)].rotationWeight;
}

glm::vec3 Animator::GetIKPosition(IKGoal goal) const {
    return m_goals[static_cast<size_t>(goal)].position;
}

void Animator::SetLookAtPosition(const glm::vec3& position) {
    m_lookAtPosition = position;
}

// The overall weight scales the other two when the look-at is solved: weight 0.5 with a body
// weight of 0.4 bends the body by 0.2.
void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight) {
    m_lookAtWeight = std::clamp(weight, 0.0f, 1.0f);
    m_lookAtBodyWeight = std::clamp(bodyWeight, 0.0f, 1.0f);
    m_lookAtHeadWeight = std::clamp(headWeight, 0.0f, 1.0f);
}

// All conditions must hold, so a transition without any passes and is held back only by its exit
// time, if it has one.
bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
    for (const AnimatorCondition& condition : transition.conditions) {
        const ParameterValue& value = m_values[static_cast<size_t>(condition.parameterIndex)];
        bool holds = false;
        switch (condition.mode) {
            case ConditionMode::If:
                holds = value.flag;
                break;
            case ConditionMode::IfNot:
                holds = !value.flag;
                break;
            case ConditionMode::Equals:
                // Both sides lose their fraction before comparing, so 2.7 equals a threshold of 2.
                // Greater and Less compare the full values.
                holds = static_cast<int>(value.number) == static_cast<int>(condition.threshold);
                break;
            case ConditionMode::NotEqual:
                holds = static_cast<int>(value.number) != static_cast<int>(condition.threshold);
                break;
            case ConditionMode::Greater:
                holds = value.number > condition.threshold;
                break;
            case ConditionMode::Less:
                holds = value.number < condition.threshold;
                break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

// Lowers only triggers; a Bool tested by the same transition keeps its value.
void Animator::ConsumeTriggers(const AnimatorTransition& transition) {
    for (const AnimatorCondition& condition : transition.conditions) {
        if (m_controller->parameters[static_cast<size_t>(condition.parameterIndex)].type ==
            AnimatorParameterType::Trigger) {
            m_values[static_cast<size_t>(condition.parameterIndex)].flag = false;
        }
    }
}

// The state's speed, the animator's and the optional parameter multiply: 1.5 * 2 * 0.5 gives 1.5.
// Zero freezes the state's clock and a negative product runs it backwards.
float Animator::StateSpeed(int layerIndex, int state) const {
    const AnimatorState& definition =
        m_controller->layers[static_cast<size_t>(layerIndex)].states[static_cast<size_t>(state)];
    float stateSpeed = definition.speed * speed;
    if (definition.speedParameterIndex >= 0) {
        stateSpeed *= m_values[static_cast<size_t>(definition.speedParameterIndex)].number;
    }
    return stateSpeed;
}

void Animator::StartTransition(LayerRuntime& layer, const AnimatorTransition& transition) {
    // With a fade of 0.4 s, 0.25 s in gives 0.5 >= 0.4, so the incoming state becomes the one to
    // fade from; at 0.1 s it is still the outgoing one.
    if (layer.next >= 0) {
        // Interrupted mid-fade: carry on from whichever side shows more.
        if (layer.fadeDuration <= 0.0f || layer.fadeElapsed * 2.0f >= layer.fadeDuration) {
            layer.current = layer.next;
            layer.currentTime = layer.nextTime;
        }
        layer.next = -1;
    }
    // A transition without duration switches on the spot. A fade set up below therefore has a
    // duration above zero, which PoseLayers needs when it divides by it.
    if (transition.duration <= 0.0f) {
        layer.current = transition.toIndex;
        layer.currentTime = 0.0f;
        return;
    }
    layer.next = transition.toIndex;
    layer.nextTime = 0.0f;
    layer.fadeElapsed = 0.0f;
    layer.fadeDuration = transition.duration;
}

// Starts the first transition in definition order that may fire, and tells whether one did. During
// a fade, the incoming state and its clock stand for the source.
bool Animator::TryTransitions(int layerIndex, bool exitTimesOnly) {
    const AnimatorLayer& definition = m_controller->layers[static_cast<size_t>(layerIndex)];
    LayerRuntime& layer = m_layers[static_cast<size_t>(layerIndex)];
    const int source = layer.next >= 0 ? layer.next : layer.current;
    const float sourceTime = layer.next >= 0 ? layer.nextTime : layer.currentTime;
    const AnimationClip* sourceClip = definition.states[static_cast<size_t>(source)].clip.Get();
    // A state without a clip counts as one second long, so that its exit times still mean
    // something.
    const float sourceLength = sourceClip ? sourceClip->length : 1.0f;
    // A fade in progress is only cut short from any state.
    const std::vector<int>& candidates = layer.next >= 0
                                             ? layer.anyStateTransitions
                                             : layer.transitionsFrom[static_cast<size_t>(source)];
    for (const int index : candidates) {
        const AnimatorTransition& transition = definition.transitions[static_cast<size_t>(index)];
        const bool fromAny = transition.fromIndex == AnimatorTransition::kAnyState;
        if (exitTimesOnly && !transition.hasExitTime) {
            continue;
        }
        // The exit time is a fraction of the clip: 0.75 of a 0.8 s clip is reached at 0.6 s. As
        // the source time is not wrapped, an exit time once passed stays passed in later loops,
        // and 2.5 waits for two and a half of them.
        if (transition.hasExitTime && sourceTime < transition.exitTime * sourceLength) {
            continue;
        }
        if (!ConditionsHold(transition)) {
            continue;
        }
        // Done before the check for the state already playing, so that a trigger asking for it is
        // used up now instead of firing after the state has changed.
        ConsumeTriggers(transition);
        if (fromAny && transition.toIndex == source && !transition.canTransitionToSelf) {
            continue;  // asked for what is already playing
        }
        StartTransition(layer, transition);
        return true;
    }
    return false;
}

void Animator::StepLayer(int layerIndex, float deltaTime) {
    LayerRuntime& layer = m_layers[static_cast<size_t>(layerIndex)];
    // Parameters act at once, before time moves; exit times are checked once it has.
    const bool started = TryTransitions(layerIndex, false);
    layer.currentTime += deltaTime * StateSpeed(layerIndex, layer.current);
    // Both sides of a fade keep moving, each at its own speed, while the fade itself runs on
    // unscaled time.
    if (layer.next >= 0) {
        layer.nextTime += deltaTime * StateSpeed(layerIndex, layer.next);
        layer.fadeElapsed += deltaTime;
        if (layer.fadeElapsed >= layer.fadeDuration) {
            // The incoming state takes its clock along, so its clip carries on without a jump when
            // the fade ends.
            layer.current = layer.next;
            layer.currentTime = layer.nextTime;
            layer.next = -1;
        }
    }
    // Catches an exit time crossed in this very step instead of one frame later. It is skipped if
    // a transition has just started, so that a second one cannot replace it in the same step.
    if (!started) {
        TryTransitions(layerIndex, true);
    }
}

// Adds one state's samples, scaled by its share of the fade, to the bones' sums. Weights are
// summed per property, because the two clips of a fade need not animate the same ones.
void Animator::Accumulate(const LayerRuntime& layer, int state, float time, float weight) {
    if (weight <= 0.0f) {
        return;
    }
    // The layer's index comes from its address, so the argument must be an element of m_layers and
    // not a copy.
    const AnimatorLayer& definition =
        m_controller->layers[static_cast<size_t>(&layer - m_layers.data())];
    const AnimationClip* clip = definition.states[static_cast<size_t>(state)].clip.Get();
    if (!clip) {
        return;
    }
    const float local = clip->LocalTime(time);
    for (const BoundTrack& bound : layer.clips[static_cast<size_t>(state)].tracks) {
        BoneAccumulator& accumulator = m_accumulators[static_cast<size_t>(bound.bone)];
        const glm::vec3 value =
            bound.constant ? bound.track->keys.front().value : bound.track->Sample(local);
        switch (bound.property) {
            case ClipProperty::Position:
                accumulator.position += value * weight;
                accumulator.positionWeight += weight;
                break;
            case ClipProperty::Scale:
                accumulator.scale += value * weight;
                accumulator.scaleWeight += weight;
                break;
            case ClipProperty::Rotation: {
                const glm::quat q = bound.constant ? bound.constantRotation : EulerToQuat(value);
                glm::vec4 v(q.x, q.y, q.z, q.w);
                // Keep every sample in the same hemisphere so that opposite signs do not cancel.
                if (accumulator.rotationWeight > 0.0f && glm::dot(v, accumulator.rotation) < 0.0f) {
                    v = -v;
                }
                // The sum is not a unit quaternion; PoseLayers normalizes it, which for nearby
                // rotations comes close to a spherical blend.
                accumulator.rotation += v * weight;
                accumulator.rotationWeight += weight;
                break;
            }
        }
    }
}

void Animator::PoseLayers() {
    // Starting from rest each frame keeps the result independent of the frame before, and gives
    // bones that a layer does not touch a value to keep.
    for (size_t b = 0; b < m_bones.size(); ++b) {
        m_pose[b] = {m_bones[b].restPosition, m_bones[b].restRotation, m_bones[b].restScale};
    }
    for (size_t l = 0; l < m_layers.size(); ++l) {
        const LayerRuntime& layer = m_layers[l];
        if (layer.weight <= 0.0f) {
            continue;
        }
        // The sums belong to one layer only; what lower layers gave is already in m_pose.
        std::fill(m_accumulators.begin(), m_accumulators.end(), BoneAccumulator{});
        const float fade =
            layer.next >= 0 ? std::clamp(layer.fadeElapsed / layer.fadeDuration, 0.0f, 1.0f) : 0.0f;
        Accumulate(layer, layer.current, layer.currentTime, 1.0f - fade);
        if (layer.next >= 0) {
            Accumulate(layer, layer.next, layer.nextTime, fade);
        }
        for (size_t b = 0; b < m_bones.size(); ++b) {
            const BoneAccumulator& accumulator = m_accumulators[b];
            Pose& pose = m_pose[b];
            if (accumulator.positionWeight > 0.0f) {
                // Dividing gives the mean sample, and the summed weight says how far to move
                // towards it. If only the outgoing clip has this track and the fade is at 0.25,
                // the weight is 0.75: the pose goes three quarters of the way from the lower
                // layers or rest to the clip's value. The cap keeps several tracks for one
                // property from overshooting.
                const float amount = std::min(accumulator.positionWeight, 1.0f) * layer.weight;
                const glm::vec3 value = accumulator.position / accumulator.positionWeight;
                pose.position += (value - pose.position) * amount;
            }
            if (accumulator.scaleWeight > 0.0f) {
                const float amount = std::min(accumulator.scaleWeight, 1.0f) * layer.weight;
                const glm::vec3 value = accumulator.scale / accumulator.scaleWeight;
                pose.scale += (value - pose.scale) * amount;
            }
            if (accumulator.rotationWeight > 0.0f) {
                const float amount = std::min(accumulator.rotationWeight, 1.0f) * layer.weight;
                const glm::vec4 sum = accumulator.rotation;
                // glm's constructor takes w first, while the sum holds it last.
                const glm::quat value = glm::normalize(glm::quat(sum.w, sum.x, sum.y, sum.z));
                pose.rotation = amount >= 1.0f ? value : Slerp(pose.rotation, value, amount);
            }
        }
    }
    for (size_t b = 0; b < m_bones.size(); ++b) {
        Transform* transform = m_bones[b].transform.Get();
        // The transform may have been destroyed since binding; its entry stays so that the other
        // indices still fit.
        if (!transform) {
            continue;
        }
        const uint8_t animated = m_bones[b].animated;
        const Pose& pose = m_pose[b];
        const bool position = animated & Bit(ClipProperty::Position);
        const bool rotation = animated & Bit(ClipProperty::Rotation);
        if (position && rotation) {
            transform->SetLocalPositionAndRotation(pose.position, pose.rotation);
        } else if (position) {
            transform->SetLocalPosition(pose.position);
        } else if (rotation) {
            transform->SetLocalRotation(pose.rotation);
        }
        if (animated & Bit(ClipProperty::Scale)) {
            transform->SetLocalScale(pose.scale);
        }
    }
}

// Keeps the results of the dynamic casts until the component list changes. The type is compared
// along with the address, because a new component may be allocated where a removed one stood.
void Animator::RefreshSiblings() {
    const auto& components = GetSceneObject().Components();
    bool same = components.size() == m_siblings.size();
    for (size_t i = 0; same && i < components.size(); ++i) {
        const Component& component = *components[i];
        same = m_siblings[i].component == &component && m_siblings[i].type == &typeid(component);
    }
    if (same) {
        return;
    }
    m_siblings.clear();
    for (const auto& component : components) {
        Component* c = component.get();
        m_siblings.push_back(Sibling{c, &typeid(*c), dynamic_cast<AnimatorIKListener*>(c),
                                     dynamic_cast<PostAnimationSolver*>(c)});
    }
}

void Animator::RunIKPass() {
    RefreshSiblings();
    // Which siblings are live is settled before the first callback, so one listener's effect on
    // another shows from the next pass on.
    m_listenerScratch.clear();
    for (const Sibling& sibling : m_siblings) {
        if (sibling.listener && sibling.component->IsLive()) {
            m_listenerScratch.push_back(sibling.listener);
        }
    }
    // Runs after the clips have posed the body and before the limbs are solved, so goals set in
    // the callback apply in the same frame and can build on the animated pose.
    for (AnimatorIKListener* listener : m_listenerScratch) {
        listener->OnAfterAnimationIK(0);
    }
    for (size_t g = 0; g < m_goals.size(); ++g) {
        const Goal& goal = m_goals[g];
        HumanoidRig::Limb& limb = rig.limbs[g];
        Transform* upper = limb.upper.Get();
        Transform* lower = limb.lower.Get();
        Transform* end = limb.end.Get();
        // A limb needs all three bones to bend; rigs that lack one simply go without IK there.
        if (!upper || !lower || !end) {
            continue;
        }
        SolveLimb(*upper, *lower, *end, goal.position, goal.positionWeight, &goal.rotation,
                  goal.rotationWeight);
    }
    if (m_lookAtWeight > 0.0f) {
        SolveLookAt(rig.spine.Get(), rig.chest.Get(), rig.head.Get(), m_lookAtPosition,
                    m_lookAtWeight * m_lookAtBodyWeight, m_lookAtWeight * m_lookAtHeadWeight);
    }
}

void Animator::Evaluate(float deltaTime) {
    if (!m_controller) {
        return;
    }
    if (m_bindPending) {
        Rebind();
    }
    // Layers step even when the pose is culled, so states, fades and triggers are up to date when
    // the body comes into view again.
    for (int l = 0; l < LayerCount(); ++l) {
        StepLayer(l, deltaTime);
    }
    m_poseCulled = cullingMode == AnimatorCullingMode::CullUpdateTransforms && !SeenByACamera();
    // The transforms keep the last pose written, and neither IK listeners nor sibling solvers are
    // called.
    if (m_poseCulled) {
        return;
    }
    PoseLayers();
    if (ikPass) {
        RunIKPass();
    }
    // The IK callbacks may have changed the components, and without an IK pass the list has not
    // been refreshed this frame.
    RefreshSiblings();
    for (const Sibling& sibling : m_siblings) {
        if (sibling.solver && sibling.component->IsLive()) {
            sibling.solver->SolveAfterAnimation();
        }
    }
}

// Builds one sphere, in this object's space, around all renderers below it. Rebind asks for it
// anew; otherwise it is measured once and moved along with the object by SeenByACamera.
void Animator::GatherCullingBounds() {
    m_cullingBoundsPending = false;
    m_hasCullingBounds = false;
    std::vector<Renderer*> renderers;
    // Hidden ones too: they may be shown while the body is culled.
    GetSceneObject().FindAllInChildren(renderers, true);
    if (renderers.empty()) {
        return;
    }
    // Measured relative to this object, so that the sphere stays usable when the object moves,
    // turns or scales.
    const glm::mat4 toLocal = glm::inverse(GetTransform().LocalToWorldMatrix());
    std::vector<BoundingSphere> spheres;
    spheres.reserve(renderers.size());
    glm::vec3 low(std::numeric_limits<float>::max());
    glm::vec3 high(std::numeric_limits<float>::lowest());
    for (const Renderer* renderer : renderers) {
        const glm::mat4 model = toLocal * renderer->GetTransform().LocalToWorldMatrix();
        glm::vec3 boundsMin(0.0f);
        glm::vec3 boundsMax(0.0f);
        // One of unknown extent counts as the point it stands at.
        renderer->LocalBounds(boundsMin, boundsMax);
        const BoundingSphere sphere = BoundsSphere(model, MaxScale(model), boundsMin, boundsMax);
        low = glm::min(low, sphere.center - sphere.radius);
        high = glm::max(high, sphere.center + sphere.radius);
        spheres.push_back(sphere);
    }
    // The centre is that of the box around the spheres, and the radius reaches the far side of the
    // farthest one. Spheres at x = 0 with radius 1 and x = 4 with radius 2 span -1 to 6, giving
    // centre 2.5 and radius 3.5.
    m_cullingCenter = (low + high) * 0.5f;
    m_cullingRadius = 0.0f;
    for (const BoundingSphere& sphere : spheres) {
        m_cullingRadius =
            std::max(m_cullingRadius, glm::length(sphere.center - m_cullingCenter) + sphere.radius);
    }
    m_hasCullingBounds = true;
}

bool Animator::SeenByACamera() {
    if (m_cullingBoundsPending) {
        GatherCullingBounds();
    }
    RenderSystem* render = GetWorld().FindSystem<RenderSystem>();
    // Without renderers or a render system there is nothing to be seen, so with
    // CullUpdateTransforms the body is stepped but not posed.
    if (!m_hasCullingBounds || !render) {
        return false;
    }
    const glm::mat4& model = GetTransform().LocalToWorldMatrix();
    const BoundingSphere sphere{glm::vec3(model * glm::vec4(m_cullingCenter, 1.0f)),
                                m_cullingRadius * MaxScale(model)};
    return render->InAnyView(sphere, kCullingMarginPixels);
}

void Animator::Start() {
    // A binding that found no bones is tried again, as children may have been added since.
    if (m_controller && (m_bindPending || m_bones.empty())) {
        Rebind();
    }
}

// Advances the clocks by one frame; calling Evaluate by hand in the same frame moves them further
// still.
void Animator::AfterUpdate() {
    Evaluate(Time::DeltaTime());
}

}  // namespace engine
