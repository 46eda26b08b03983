#pragma once
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

#include <array>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace engine {

// The limbs a humanoid can be given IK goals for.
enum class IKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };

// The bones of a humanoid, for IK goals and look-at. Limbs are two-bone chains; a limb
// without all three bones is left alone, and so is the look-at without a head.
struct HumanoidRig {
    Handle<Transform> hips;
    Handle<Transform> spine;
    Handle<Transform> chest;
    Handle<Transform> head;
    struct Limb {
        Handle<Transform> upper;
        Handle<Transform> lower;
        Handle<Transform> end;
    };
    std::array<Limb, 4> limbs;  // by IKGoal

    Limb& For(IKGoal goal) { return limbs[static_cast<size_t>(goal)]; }
};

// What an animator does while nothing of its body is in view.
enum class AnimatorCullingMode {
    AlwaysAnimate,         // poses the bones every frame, seen or not
    CullUpdateTransforms,  // runs the state machines but leaves the bones alone until seen
};

// Components on an animator's object that set IK goals inherit this next to Component; the
// animator calls them in its IK pass, after the state machines have posed the body.
class AnimatorIKListener {
public:
    virtual ~AnimatorIKListener() = default;
    virtual void OnAfterAnimationIK(int layerIndex) = 0;
};

// Components that bend the body after the animator's IK pass (a full-body solver) inherit
// this; the animator on the same object runs them last.
class PostAnimationSolver {
public:
    virtual ~PostAnimationSolver() = default;
    virtual void SolveAfterAnimation() = 0;
};

// Plays an AnimatorController on the transforms below its object, every frame in AfterUpdate
// (after the tweens have moved things): state machines advance on their parameters, their
// clips are sampled and blended onto the bones, then the IK pass runs.
//
//   auto& animator = body.AddComponent<Animator>();
//   animator.SetController(AnimatorController::LoadFile("assets", "animations/Rider.json", err));
//   animator.SetTrigger(Animator::NameToId("Ride"));
//
// Parameters are found by id (NameToId of the name); unknown ids are ignored. A trigger
// stays set until a transition uses it up or it is reset.
//
// With CullUpdateTransforms, a frame in which no renderer below the object is within
// kCullingMarginPixels of the view of an enabled camera still advances parameters, states,
// timers and transitions, but samples no pose and runs no IK pass or solver: the bones keep
// the pose last set. The first frame seen poses them again before anything is drawn. The
// renderers count as one sphere around their bounds at the last binding, carried along with
// the object, so a body seen is tested once per frame whatever its bone count; renderers
// added below later count from the next Rebind, and a body without renderers is never seen.
class Animator : public Component {
public:
    // FNV-1a of the name: the same name gives the same id in every run.
    static int NameToId(const std::string& name);

    HumanoidRig rig;
    float speed = 1.0f;
    bool ikPass = true;
    AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;
    // How far off the screen's edge a body already counts as seen, so that one coming in at
    // the edge, or with the camera still to move this frame, shows no stale pose.
    static constexpr float kCullingMarginPixels = 100.0f;

    const std::shared_ptr<AnimatorController>& Controller() const { return m_controller; }
    // Binds the controller's tracks to the transforms below this object (their current local
    // poses become the rest pose) and resets every parameter and layer.
    void SetController(std::shared_ptr<AnimatorController> controller);
    // Keeps the controller but binds it only at Start (or the first Evaluate): for an animator
    // whose bones do not exist yet, as while a template is being copied.
    void AssignController(std::shared_ptr<AnimatorController> controller);
    // Binds again, e.g. after bones were added below the object.
    void Rebind();

    void SetTrigger(int id);
    void ResetTrigger(int id);
    void SetInteger(int id, int value);
    void SetFloat(int id, float value);
    void SetBool(int id, bool value);
    int GetInteger(int id) const;
    float GetFloat(int id) const;
    bool GetBool(int id) const;  // bools and triggers
    bool HasParameter(int id) const;
    void SetTrigger(const std::string& name) { SetTrigger(NameToId(name)); }
    void ResetTrigger(const std::string& name) { ResetTrigger(NameToId(name)); }
    void SetInteger(const std::string& name, int value) { SetInteger(NameToId(name), value); }
    void SetFloat(const std::string& name, float value) { SetFloat(NameToId(name), value); }
    void SetBool(const std::string& name, bool value) { SetBool(NameToId(name), value); }

    int LayerCount() const { return static_cast<int>(m_layers.size()); }
    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;
    // The state playing in a layer (the one being faded to during a cross-fade), -1 for none.
    int CurrentState(int layer) const;
    const std::string& CurrentStateName(int layer) const;
    bool IsInTransition(int layer) const;
    // Seconds the current state has played (scaled by its speed).
    float CurrentStateTime(int layer) const;
    // Jumps to a state at once, without a cross-fade.
    void Play(int layer, const std::string& stateName);

    // IK goals, read in the IK pass; they keep their values until changed.
    void SetIKPositionWeight(IKGoal goal, float weight);
    void SetIKRotationWeight(IKGoal goal, float weight);
    void SetIKPosition(IKGoal goal, const glm::vec3& position);
    void SetIKRotation(IKGoal goal, const glm::quat& rotation);
    float GetIKPositionWeight(IKGoal goal) const;
    float GetIKRotationWeight(IKGoal goal) const;
    glm::vec3 GetIKPosition(IKGoal goal) const;
    void SetLookAtPosition(const glm::vec3& position);
    // weight overall; bodyWeight and headWeight share it out between chest/spine and head.
    void SetLookAtWeight(float weight, float bodyWeight = 0.0f, float headWeight = 1.0f);
    float LookAtWeight() const { return m_lookAtWeight; }

    // Whether each Evaluate sets this bone's local rotation (from a clip, or back to its rest
    // for the IK pass), so that a change made before it does not last. BindCount moves on
    // whenever the set of such bones may have changed.
    bool PosesRotation(const Transform& bone) const;
    uint32_t BindCount() const { return m_bindCount; }
    // Whether the last Evaluate left the bones alone because nothing of the body was seen.
    bool PoseCulled() const { return m_poseCulled; }

    // One step of dt seconds: state machines, pose, IK pass. AfterUpdate runs it with the
    // frame time; tests may call it directly.
    void Evaluate(float deltaTime);

    void Start() override;
    void AfterUpdate() override;

private:
    struct Bone {
        Handle<Transform> transform;
        std::string path;
        glm::vec3 restPosition{0.0f};
        glm::quat restRotation{1, 0, 0, 0};
        glm::vec3 restScale{1.0f};
        uint8_t animated = 0;       // bits of ClipProperty that some clip keys
        uint32_t maskedLayers = 0;  // bit l: layer l may not animate this bone
    };
    struct BoneAccumulator {
        glm::vec3 position{0.0f};
        glm::vec4 rotation{0.0f};
        glm::vec3 scale{0.0f};
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
        float scaleWeight = 0.0f;
    };
    struct Pose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1, 0, 0, 0};
        glm::vec3 scale{1.0f};
    };
    struct BoundTrack {
        int bone;
        ClipProperty property;
        const ClipTrack* track;
        // A track whose keys all hold one value samples to it exactly: its rotation is turned
        // into a quaternion once, at bind.
        bool constant = false;
        glm::quat constantRotation{1, 0, 0, 0};
    };
    struct BoundClip {
        std::vector<BoundTrack> tracks;
    };
    struct LayerRuntime {
        float weight = 1.0f;
        int current = -1;
        float currentTime = 0.0f;
        int next = -1;
        float nextTime = 0.0f;
        float fadeElapsed = 0.0f;
        float fadeDuration = 0.0f;
        std::vector<BoundClip> clips;  // by state
        // Indices of the transitions that can leave each state (its own and any-state ones, in
        // the controller's order), and of the any-state ones alone, for a fade in progress.
        std::vector<std::vector<int>> transitionsFrom;
        std::vector<int> anyStateTransitions;
    };
    struct ParameterValue {
        float number = 0.0f;  // floats and ints
        bool flag = false;    // bools and triggers
    };
    struct Goal {
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
        glm::vec3 position{0.0f};
        glm::quat rotation{1, 0, 0, 0};
    };

    int BoneIndex(const std::string& path);
    int ParameterSlot(int id) const;
    bool ConditionsHold(const AnimatorTransition& transition) const;
    void ConsumeTriggers(const AnimatorTransition& transition);
    bool TryTransitions(int layerIndex, bool exitTimesOnly);
    void StepLayer(int layerIndex, float deltaTime);
    void StartTransition(LayerRuntime& layer, const AnimatorTransition& transition);
    float StateSpeed(int layerIndex, int state) const;
    void Accumulate(const LayerRuntime& layer, int state, float time, float weight);
    void PoseLayers();
    void RunIKPass();
    void RefreshSiblings();
    bool SeenByACamera();
    void GatherCullingBounds();

    std::shared_ptr<AnimatorController> m_controller;
    std::vector<Bone> m_bones;
    std::vector<BoneAccumulator> m_accumulators;
    std::vector<Pose> m_pose;
    std::vector<LayerRuntime> m_layers;
    std::vector<ParameterValue> m_values;
    std::array<Goal, 4> m_goals;
    glm::vec3 m_lookAtPosition{0.0f};
    float m_lookAtWeight = 0.0f;
    float m_lookAtBodyWeight = 0.0f;
    float m_lookAtHeadWeight = 1.0f;
    std::vector<AnimatorIKListener*> m_listenerScratch;
    // What each component beside this one takes part in, cast once: the casts cost more than
    // the rest of a frame's bookkeeping, and the component list rarely changes.
    struct Sibling {
        const Component* component;
        const std::type_info* type;
        AnimatorIKListener* listener;
        PostAnimationSolver* solver;
    };
    std::vector<Sibling> m_siblings;
    bool m_bindPending = false;
    uint32_t m_bindCount = 0;
    // The renderers below, as one sphere in this object's space; gathered on the first culling
    // test after each binding.
    glm::vec3 m_cullingCenter{0.0f};
    float m_cullingRadius = 0.0f;
    bool m_cullingBoundsPending = true;
    bool m_hasCullingBounds = false;
    bool m_poseCulled = false;
};

}  // namespace engine
