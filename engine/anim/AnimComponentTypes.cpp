// The data descriptions of the animation components, so that bodies can be written as
// templates: an animator with its controller and rig, a full-body solver with its bones and
// goals, a single-clip player with its clip.
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/BipedIK.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Data.h"
#include "engine/data/PropertyFields.h"

#include <spdlog/fmt/fmt.h>

#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <string>

namespace engine {

namespace {

// One element of a fixed array member, described as a field of its own ("leftLeg").
template <class C, class E, size_t N>
class ArrayElementAccess final : public FieldAccess {
public:
    // The index is stored as given and never checked against N, so the caller has to pass one
    // below the array's size.
    ArrayElementAccess(std::array<E, N> C::*member, size_t index)
        : m_member(member), m_index(index) {}
    // The owner comes in untyped and is cast straight to C, so it must really point at a C. The
    // member pointer then picks the array and the index the element: with BipedIK::goals and index
    // 2 the result is the address of goals[2], described as "leftHand".
    void* Address(void* owner) const override {
        return &(static_cast<C*>(owner)->*m_member)[m_index];
    }

private:
    std::array<E, N> C::*m_member;
    size_t m_index;
};

// C is deduced from the member pointer apart from T. For an array inherited from a base, C would
// be the base, and the cast in Address would turn a pointer to T into one to the base with no
// adjustment; the assertion stops that at compile time.
template <class T, class C, class E, size_t N>
void ElementField(TypeBuilder<T>& type, std::string name, std::array<E, N> C::*member,
                  size_t index) {
    static_assert(std::is_same_v<C, T>, "only the type's own arrays");
    detail::AddField(type.Info(), std::move(name), ValueTypeOf<E>(),
                     std::make_shared<ArrayElementAccess<C, E, N>>(member, index));
}

// A name's position is the index of the element it describes: "leftArm" stands for limbs[2].
// Reordering the names would tie existing data to other limbs, and a fifth name would need a fifth
// element, as the loops below run to the number of names.
constexpr std::array<const char*, 4> kLimbNames{"leftLeg", "rightLeg", "leftArm", "rightArm"};
constexpr std::array<const char*, 4> kGoalNames{"leftFoot", "rightFoot", "leftHand", "rightHand"};

// A controller named by its file: loaded once per file, its names resolved and its clips
// checked; every animator made from the same file shares it.
std::shared_ptr<AnimatorController> LoadController(const std::string& path, LoadContext& context) {
    // Weak pointers let a controller go with its last user; the entry then locks to null and the
    // file is loaded anew at the next request.
    static std::map<std::string, std::weak_ptr<AnimatorController>> loaded;
    // The asset root is part of the key, so the same relative path under two roots gives two
    // controllers.
    const std::string key = context.Assets()->Root().string() + "|" + path;
    if (auto controller = loaded[key].lock()) {
        return controller;
    }
    auto controller = AnimatorController::Load(*context.Assets(), path, context.Report());
    // A failure is not cached: the next animator naming this file tries the load again and reports
    // again.
    if (!controller) {
        context.Error(fmt::format("'{}' is not a usable animator controller", path));
        return nullptr;
    }
    // The path is kept for this controller so that Write can later turn the pointer back into a
    // file name.
    detail::RememberAssetPath(controller, path);
    loaded[key] = controller;
    return controller;
}

struct ControllerProperty {
    static constexpr const char* kName = "controller";
    // An unreadable value leaves the animator's controller as it was. An empty path clears it, and
    // so does a file that fails to load, since LoadController then returns null.
    static void Read(Animator& owner, const Json& in, LoadContext& context) {
        std::string path;
        if (!detail::ReadAssetPath(in, context, path)) {
            return;
        }
        owner.AssignController(path.empty() ? nullptr : LoadController(path, context));
    }
    static void Write(const Animator& owner, Json& out) {
        const auto& controller = owner.Controller();
        detail::WritePath(controller ? detail::AssetPathOf(controller.get()) : std::string(), out);
    }
    // Only the pointer is handed over, so a copied animator shares its source's controller and
    // nothing is loaded again.
    static void Assign(Animator& destination, const Animator& source) {
        destination.AssignController(source.Controller());
    }
};

struct AnimationClipProperty {
    static constexpr const char* kName = "clip";
    static void Read(Animation& owner, const Json& in, LoadContext& context) {
        std::string path;
        if (!detail::ReadAssetPath(in, context, path)) {
            return;
        }
        if (path.empty()) {
            owner.SetClip(nullptr);
            return;
        }
        // Unlike controllers, clips have no cache here, so each read calls Load. A failed load
        // returns early and keeps the previous clip.
        auto clip = AnimationClip::Load(*context.Assets(), path, context.Report());
        if (!clip) {
            context.Error(fmt::format("'{}' is not a usable animation clip", path));
            return;
        }
        // This has to come before the move below, which leaves the local pointer empty.
        detail::RememberAssetPath(clip, path);
        owner.SetClip(std::move(clip));
    }
    static void Write(const Animation& owner, Json& out) {
        const auto& clip = owner.Clip();
        detail::WritePath(clip ? detail::AssetPathOf(clip.get()) : std::string(), out);
    }
    static void Assign(Animation& destination, const Animation& source) {
        destination.SetClip(source.Clip());
    }
};

struct WeightProperty {
    static constexpr const char* kName = "weight";
    static void Read(BipedIK& owner, const Json& in, LoadContext& context) {
        double weight = 0.0;
        if (detail::ReadNumber(in, context, 1.0e6, weight)) {
            // A weight out of range is refused, not clamped: 1.5 reports an error and the solver
            // keeps its old weight, while 0 and 1 themselves pass.
            if (weight < 0.0 || weight > 1.0) {
                context.Error("the weight lies between 0 and 1");
                return;
            }
            owner.SetWeight(static_cast<float>(weight));
        }
    }
    static void Write(const BipedIK& owner, Json& out) { out = detail::JsonFloat(owner.Weight()); }
    static void Assign(BipedIK& destination, const BipedIK& source) {
        destination.SetWeight(source.Weight());
    }
};

// Records go from the inside out: the limb comes before the rig that holds four of them.
void RegisterRecords() {
    RegisterRecord<HumanoidRig::Limb>("HumanoidLimb", [](TypeBuilder<HumanoidRig::Limb>& t) {
        t.Field("upper", &HumanoidRig::Limb::upper);
        t.Field("lower", &HumanoidRig::Limb::lower);
        t.Field("end", &HumanoidRig::Limb::end);
    });
    RegisterRecord<HumanoidRig>("HumanoidRig", [](TypeBuilder<HumanoidRig>& t) {
        t.Field("hips", &HumanoidRig::hips);
        t.Field("spine", &HumanoidRig::spine);
        t.Field("chest", &HumanoidRig::chest);
        t.Field("head", &HumanoidRig::head);
        // Each limb becomes a named field of the rig itself, so the description has "leftLeg" and
        // its siblings in place of one array field.
        for (size_t i = 0; i < kLimbNames.size(); ++i) {
            ElementField(t, kLimbNames[i], &HumanoidRig::limbs, i);
        }
    });
    using Refs = BipedIK::References;
    RegisterRecord<Refs>("BipedReferences", [](TypeBuilder<Refs>& t) {
        t.Field("pelvis", &Refs::pelvis);
        t.Field("spine", &Refs::spine);
        t.Field("chest", &Refs::chest);
        t.Field("head", &Refs::head);
        for (size_t i = 0; i < kLimbNames.size(); ++i) {
            ElementField(t, kLimbNames[i], &Refs::limbs, i);
        }
    });
    using Goal = BipedIK::LimbGoal;
    RegisterRecord<Goal>("BipedLimbGoal", [](TypeBuilder<Goal>& t) {
        t.Field("target", &Goal::target);
        t.Field("positionWeight", &Goal::positionWeight).Range(0.0f, 1.0f);
        t.Field("rotationWeight", &Goal::rotationWeight).Range(0.0f, 1.0f);
        t.Field("bendGoal", &Goal::bendGoal).Tooltip("where the knee or elbow points");
    });
}

}  // namespace

// Enums and records are registered first, as the components below have fields of those types.
void RegisterAnimationComponents() {
    RegisterEnum<IKGoal>("IKGoal", {{"LeftFoot", IKGoal::LeftFoot},
                                    {"RightFoot", IKGoal::RightFoot},
                                    {"LeftHand", IKGoal::LeftHand},
                                    {"RightHand", IKGoal::RightHand}});
    RegisterEnum<AnimatorCullingMode>(
        "AnimatorCullingMode",
        {{"AlwaysAnimate", AnimatorCullingMode::AlwaysAnimate},
         {"CullUpdateTransforms", AnimatorCullingMode::CullUpdateTransforms}});
    RegisterRecords();
    RegisterComponent<Animator>("Animator", [](TypeBuilder<Animator>& t) {
        // The controller is held in data as a path but in the animator as a shared object, so it
        // goes through ControllerProperty's Read, Write and Assign, not through a member's
        // address.
        AddPropertyField<Animator, ControllerProperty>(t, "controller");
        t.Field("rig", &Animator::rig);
        t.Field("speed", &Animator::speed).Range(-100000.0f, 100000.0f);
        t.Field("ikPass", &Animator::ikPass);
        t.Field("cullingMode", &Animator::cullingMode);
    });
    RegisterComponent<BipedIK>("BipedIK", [](TypeBuilder<BipedIK>& t) {
        t.Field("references", &BipedIK::references);
        // The goals sit directly among the solver's own fields, next to "references", under the
        // names of feet and hands.
        for (size_t i = 0; i < kGoalNames.size(); ++i) {
            ElementField(t, kGoalNames[i], &BipedIK::goals, i);
        }
        t.Field("lookAtTarget", &BipedIK::lookAtTarget);
        t.Field("lookAtWeight", &BipedIK::lookAtWeight).Range(0.0f, 1.0f);
        t.Field("lookAtBodyWeight", &BipedIK::lookAtBodyWeight).Range(0.0f, 1.0f);
        t.Field("lookAtHeadWeight", &BipedIK::lookAtHeadWeight).Range(0.0f, 1.0f);
        t.Field("lookAtMaxAngle", &BipedIK::lookAtMaxAngle).Range(0.0f, 180.0f);
        t.Field("fixTransforms", &BipedIK::fixTransforms);
        // Weight passes through SetWeight after its own range check, where the look-at weights
        // above are plain members with a declared range.
        AddPropertyField<BipedIK, WeightProperty>(t, "weight");
    });
    RegisterComponent<Animation>("Animation", [](TypeBuilder<Animation>& t) {
        AddPropertyField<Animation, AnimationClipProperty>(t, "clip");
        t.Field("playAutomatically", &Animation::playAutomatically);
        t.Field("speed", &Animation::speed).Range(-100000.0f, 100000.0f);
    });
}

}  // namespace engine
