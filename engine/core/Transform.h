#pragma once
#include "engine/core/Handle.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;

enum class Space { Self, World };

// Position, rotation and scale of a scene object, relative to its parent. World values are
// cached and recomputed lazily after a change anywhere above.
class Transform final : public EngineObject {
public:
    explicit Transform(SceneObject& object) : m_object(&object) {}
    ~Transform() override;

    SceneObject& GetSceneObject() const { return *m_object; }

    // Local pose.
    const glm::vec3& LocalPosition() const { return m_localPosition; }
    const glm::quat& LocalRotation() const { return m_localRotation; }
    const glm::vec3& LocalScale() const { return m_localScale; }
    glm::vec3 LocalEulerAngles() const;
    void SetLocalPosition(const glm::vec3& position);
    void SetLocalRotation(const glm::quat& rotation);
    // The same, for a caller that has composed the world rotation this gives already (the
    // parent's rotation as it is now, times the new local one): the next read of this
    // transform's rotation costs nothing, and its position, unmoved by its own turn, stays
    // cached. Solvers that work in world space and write bone by bone down a chain use it.
    // While the parent's rotation is not up to date the world value is not taken.
    void SetLocalRotation(const glm::quat& rotation, const glm::quat& worldRotation);
    void SetLocalScale(const glm::vec3& scale);
    void SetLocalEulerAngles(const glm::vec3& degrees);
    void SetLocalPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

    // World pose.
    // Both read every frame by many callers: the cached case stays inline.
    glm::vec3 Position() const {
        if (m_dirty && m_positionDirty) {
            UpdatePosition();
        }
        return glm::vec3(m_localToWorld[3]);
    }
    glm::quat Rotation() const {
        if (m_rotationDirty) {
            UpdateRotation();
        }
        return m_worldRotation;
    }
    glm::vec3 EulerAngles() const;
    glm::vec3 LossyScale() const;
    void SetPosition(const glm::vec3& position);
    void SetRotation(const glm::quat& rotation);
    void SetEulerAngles(const glm::vec3& degrees);
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;
    void SetForward(const glm::vec3& forward);

    const glm::mat4& LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& point) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& point) const;
    glm::vec3 TransformDirection(const glm::vec3& direction) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& direction) const;
    glm::vec3 TransformVector(const glm::vec3& vector) const;
    glm::vec3 InverseTransformVector(const glm::vec3& vector) const;

    void Translate(const glm::vec3& translation, Space relativeTo = Space::Self);
    void Rotate(const glm::vec3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const glm::vec3& axis, float degrees, Space relativeTo = Space::Self);
    // By a turn already made a quaternion (for callers that turn by the same one every frame).
    void Rotate(const glm::quat& turn, Space relativeTo = Space::Self);
    void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
    void LookAt(const glm::vec3& worldPosition, const glm::vec3& worldUp = {0, 1, 0});
    void LookAt(const Transform& target, const glm::vec3& worldUp = {0, 1, 0});

    // Hierarchy. Keeping the world pose is the default, as when dragging in an editor.
    Transform* Parent() const { return m_parent; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& Root();
    size_t ChildCount() const { return m_children.size(); }
    Transform& GetChild(size_t index) const;
    const std::vector<Transform*>& Children() const { return m_children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;
    // Finds a descendant by a slash-separated path of names ("Body/Head").
    Transform* Find(std::string_view path) const;

    // Set when the pose changes; cleared by whoever consumes it (colliders, renderers).
    bool HasChanged() const { return m_hasChanged; }
    void ClearChanged();
    // Moves on whenever the world pose may have changed (own or an ancestor's); systems that
    // mirror poses compare it with the value they last saw instead of clearing a shared flag.
    uint32_t PoseVersion() const { return m_poseVersion; }

private:
    friend class SceneObject;
    friend class World;
    void MarkDirty();
    void MarkChildren();
    void MarkTurned();
    void UpdateWorld() const;
    void UpdatePosition() const;
    void UpdateRotation() const;
    void Unmark() const;
    void DetachFromParent();

    SceneObject* m_object;
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;

    glm::vec3 m_localPosition{0.0f};
    glm::quat m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_localScale{1.0f};

    mutable glm::mat4 m_localToWorld{1.0f};
    mutable glm::quat m_worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool m_dirty = true;
    // The matrix's last column (the world position) alone may be up to date while m_dirty is
    // set: it needs the parent's matrix but not this transform's own rotation and scale, and
    // ends of chains (targets, feet, hands) are mostly read for where they are.
    mutable bool m_positionDirty = true;
    // The world rotation is kept apart from the matrix: most reads want a position only, and
    // the quaternion product with its normalisation is a good part of the matrix's cost.
    mutable bool m_rotationDirty = true;
    // This transform and everything below it are dirty (matrix and rotation) and flagged as
    // changed: marking it again has nothing to pass on.
    mutable bool m_marked = true;
    // Some child may have stopped being marked since this transform last marked its children.
    // While none has, marking this one need not touch them: most bones carry meshes nobody
    // reads between two moves of the body.
    mutable bool m_childUnmarked = false;
    bool m_hasChanged = true;
    uint32_t m_poseVersion = 0;
};

}  // namespace engine
