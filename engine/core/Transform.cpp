/*
 * Turns local poses into world poses on demand and maintains the parent and child links. Setters
 * store a local value, converting a world one through the parent, then mark this transform and
 * what hangs below as stale; getters recompute what is stale, parents first. Matrix, position and
 * rotation go stale separately, so a reader pays only for what it asks. The m_marked flag lets
 * repeated changes stop early, and holds only while nothing here or below has been recomputed,
 * which is why the three update methods end in Unmark.
 */
#include "engine/core/Transform.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Euler.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <string>

namespace engine {

// Unlinks nothing: parent and children are bare pointers, so the links have to be undone before
// anything follows them to a transform that is gone.
Transform::~Transform() = default;

glm::vec3 Transform::LocalEulerAngles() const {
    return QuatToEuler(m_localRotation);
}

void Transform::SetLocalPosition(const glm::vec3& position) {
    m_localPosition = position;
    MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
    m_localRotation = glm::normalize(rotation);
    MarkTurned();
}

void Transform::SetLocalRotation(const glm::quat& rotation, const glm::quat& worldRotation) {
    if (m_parent && m_parent->m_rotationDirty) {
        SetLocalRotation(rotation);
        return;
    }
    m_localRotation = glm::normalize(rotation);
    // Comes before the world value is stored, because it sets m_rotationDirty, which is then
    // cleared below.
    MarkTurned();
    // The parent's rotation is current, so everything above is unmarked: this one may be too.
    m_worldRotation = worldRotation;
    m_rotationDirty = false;
    // Left marked, the next MarkDirty would return early and this cached rotation would go on
    // being served after a change.
    Unmark();
}

void Transform::SetLocalScale(const glm::vec3& scale) {
    m_localScale = scale;
    MarkDirty();
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(EulerToQuat(degrees));
}

void Transform::SetLocalPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    m_localPosition = position;
    m_localRotation = glm::normalize(rotation);
    MarkDirty();
}

glm::vec3 Transform::EulerAngles() const {
    return QuatToEuler(Rotation());
}

glm::vec3 Transform::LossyScale() const {
    UpdateWorld();
    // Each column is a local axis carried into the world, so its length is the scale along it:
    // local 3 under a parent scaled 2 gives 6.
    const glm::mat3 m(m_localToWorld);
    // Column lengths lose the sign; keep the local signs, which is what callers expect.
    glm::vec3 scale(glm::length(m[0]), glm::length(m[1]), glm::length(m[2]));
    for (int i = 0; i < 3; ++i) {
        if (m_localScale[i] < 0.0f) {
            scale[i] = -scale[i];
        }
    }
    return scale;
}

void Transform::SetPosition(const glm::vec3& position) {
    // Takes the parent's whole matrix back out: under a parent at (10, 0, 0) scaled by 2, the
    // world position (12, 0, 0) is stored as (1, 0, 0).
    m_localPosition = m_parent ? m_parent->InverseTransformPoint(position) : position;
    MarkDirty();
}

void Transform::SetRotation(const glm::quat& rotation) {
    const glm::quat normalized = glm::normalize(rotation);
    // World is parent times local, so local is the parent's inverse times world: asking for 90
    // degrees under a parent turned 30 about the same axis stores 60.
    m_localRotation =
        m_parent ? glm::normalize(glm::inverse(m_parent->Rotation()) * normalized) : normalized;
    MarkTurned();
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(EulerToQuat(degrees));
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    // Both locals come from the parent alone, so one pass over the children marks them.
    const glm::quat normalized = glm::normalize(rotation);
    if (m_parent) {
        m_localPosition = m_parent->InverseTransformPoint(position);
        m_localRotation = glm::normalize(glm::inverse(m_parent->Rotation()) * normalized);
    } else {
        m_localPosition = position;
        m_localRotation = normalized;
    }
    MarkDirty();
}

glm::vec3 Transform::Forward() const {
    return Rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::Right() const {
    return Rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::Up() const {
    return Rotation() * glm::vec3(0, 1, 0);
}

void Transform::SetForward(const glm::vec3& forward) {
    SetRotation(LookRotation(forward));
}

const glm::mat4& Transform::LocalToWorldMatrix() const {
    UpdateWorld();
    return m_localToWorld;
}

// Inverted on each call and not cached, so keep the result when converting many points. The matrix
// must be invertible, which a zero scale here or above prevents.
glm::mat4 Transform::WorldToLocalMatrix() const {
    return glm::inverse(LocalToWorldMatrix());
}

glm::vec3 Transform::TransformPoint(const glm::vec3& point) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& point) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(point, 1.0f));
}

// Rotation only: the length is kept, and position and scale play no part.
glm::vec3 Transform::TransformDirection(const glm::vec3& direction) const {
    return Rotation() * direction;
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& direction) const {
    return glm::inverse(Rotation()) * direction;
}

// Rotation and scale without position, so unlike TransformDirection the length can change.
glm::vec3 Transform::TransformVector(const glm::vec3& vector) const {
    return glm::mat3(LocalToWorldMatrix()) * vector;
}

glm::vec3 Transform::InverseTransformVector(const glm::vec3& vector) const {
    return glm::mat3(WorldToLocalMatrix()) * vector;
}

void Transform::Translate(const glm::vec3& translation, Space relativeTo) {
    // A Self offset is turned but not scaled, so the distance moved is in world units in both
    // cases.
    const glm::vec3 offset =
        relativeTo == Space::Self ? TransformDirection(translation) : translation;
    SetPosition(Position() + offset);
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space relativeTo) {
    Rotate(EulerToQuat(eulerDegrees), relativeTo);
}

void Transform::Rotate(const glm::vec3& axis, float degrees, Space relativeTo) {
    // Normalising an axis of zero length would divide by zero, so the turn is dropped.
    if (glm::length(axis) < 1e-9f) {
        return;
    }
    Rotate(glm::angleAxis(glm::radians(degrees), glm::normalize(axis)), relativeTo);
}

void Transform::Rotate(const glm::quat& turn, Space relativeTo) {
    if (relativeTo == Space::Self) {
        // On the right the turn acts about the transform's own axes; on the left, as below, about
        // the world's.
        SetLocalRotation(m_localRotation * turn);
    } else {
        SetRotation(turn * Rotation());
    }
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    if (glm::length(axis) < 1e-9f) {
        return;
    }
    const glm::quat delta = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // Swings the offset from the pivot, then turns the object by the same amount. With the pivot
    // at the origin, (1, 0, 0) turned 90 degrees about Y lands on (0, 0, -1).
    SetPosition(point + delta * (Position() - point));
    SetRotation(delta * Rotation());
}

void Transform::LookAt(const glm::vec3& worldPosition, const glm::vec3& worldUp) {
    const glm::vec3 forward = worldPosition - Position();
    // Too close to give a direction: the rotation stays as it was.
    if (glm::length(forward) < 1e-6f) {
        return;
    }
    SetRotation(LookRotation(forward, worldUp));
}

void Transform::LookAt(const Transform& target, const glm::vec3& worldUp) {
    LookAt(target.Position(), worldUp);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) {
        return;
    }
    // Such a link would close a loop, and the walks up to the root would never end.
    if (parent && (parent == this || parent->IsChildOf(*this))) {
        Log::Warning("Cannot parent '{}' under its own descendant '{}'", m_object->Name(),
                     parent->m_object->Name());
        return;
    }
    // World pose and scene are read while the old parent is still linked, since they come from the
    // chain above.
    const glm::vec3 worldPosition = Position();
    const glm::quat worldRotation = Rotation();
    const glm::vec3 worldScale = LossyScale();
    Scene* scene = m_object->GetScene();

    DetachFromParent();
    if (parent) {
        // Only roots are listed in a scene. Once under a parent, the object finds its scene
        // through the root.
        if (m_object->m_scene) {
            m_object->m_scene->RemoveRoot(*m_object);
            m_object->m_scene = nullptr;
        }
        m_parent = parent;
        parent->m_children.push_back(this);
    } else if (scene) {
        scene->AddRoot(*m_object);
        m_object->m_scene = scene;
    }

    if (worldPositionStays) {
        // The cached matrix still belongs to the old parent. Marking here also keeps the new
        // parent's bookkeeping right: its m_childUnmarked may be false, which promises that all
        // its children are marked.
        MarkDirty();
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const glm::vec3 parentScale = m_parent ? m_parent->LossyScale() : glm::vec3(1.0f);
        glm::vec3 local = worldScale;
        for (int i = 0; i < 3; ++i) {
            // World scale 2 under a parent scaled 4 gives a local 0.5; an axis the parent flattens
            // to 0 gets 0 instead of a division by zero.
            local[i] = parentScale[i] != 0.0f ? worldScale[i] / parentScale[i] : 0.0f;
        }
        SetLocalScale(local);
    } else {
        MarkDirty();
    }
    // Needs the new link in place, as it reads the new parent's active state.
    m_object->RefreshActiveWithParents();
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->m_parent) {
        t = t->m_parent;
    }
    return *t;
}

Transform& Transform::GetChild(size_t index) const {
    if (index >= m_children.size()) {
        throw IndexOutOfRange("child index " + std::to_string(index) + " out of range");
    }
    return *m_children[index];
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>* siblings = nullptr;
    if (m_parent) {
        siblings = &m_parent->m_children;
        auto it = std::find(siblings->begin(), siblings->end(), this);
        return static_cast<int>(it - siblings->begin());
    }
    // A root has no sibling list of its own, so its place among the scene's roots counts; without
    // a scene it is 0.
    if (Scene* scene = m_object->GetScene()) {
        const auto& roots = scene->RootObjects();
        auto it = std::find(roots.begin(), roots.end(), m_object);
        return static_cast<int>(it - roots.begin());
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    if (!m_parent) {
        return;
    }
    auto& siblings = m_parent->m_children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // Clamped to the list after removal. With A, B, C, moving A to 3 leaves two entries, so 3
    // becomes 2 and the order is B, C, A. SetAsLastSibling relies on this.
    const int clamped = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + clamped, this);
}

void Transform::SetAsLastSibling() {
    if (m_parent) {
        SetSiblingIndex(static_cast<int>(m_parent->m_children.size()));
    }
}

// A transform counts as a child of itself here, as the climb starts at this one.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->m_parent) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

// An empty path returns this transform. Each step takes the first child with the name and never
// goes back to try a later one of the same name, so a missing step gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* child : current->m_children) {
            if (child->m_object->Name() == name) {
                next = child;
                break;
            }
        }
        if (!next) {
            return nullptr;
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

void Transform::ClearChanged() {
    m_hasChanged = false;
    // Marked also means flagged as changed. Were this transform or one above still marked, the
    // next change there would stop early and never set the flag again.
    for (const Transform* t = this; t; t = t->m_parent) {
        t->Unmark();
    }
}

void Transform::Unmark() const {
    if (m_marked) {
        m_marked = false;
        if (m_parent) {
            // Tells the parent that its next MarkChildren has to visit its children again.
            m_parent->m_childUnmarked = true;
        }
    }
}

void Transform::MarkDirty() {
    // Counted before the early return, so a second change to an already marked transform still
    // moves the version.
    ++m_poseVersion;
    if (m_marked) {
        return;
    }
    m_hasChanged = true;
    m_marked = true;
    m_dirty = true;
    m_positionDirty = true;
    m_rotationDirty = true;
    MarkChildren();
}

// A turn keeps the position if it is up to date; MarkDirty makes everything stale.
void Transform::MarkTurned() {
    // Turning about its own origin leaves a transform where it is: a position worked out
    // already stays, only the axes and what hangs below go stale.
    if (m_dirty && m_positionDirty) {
        MarkDirty();
        return;
    }
    // A position up to date means nothing above is marked, and neither is this one.
    ++m_poseVersion;
    m_hasChanged = true;
    m_dirty = true;
    m_rotationDirty = true;
    MarkChildren();
}

void Transform::MarkChildren() {
    // A marked child is dirty and flagged with everything below it: only the others are left
    // to mark.
    if (m_childUnmarked) {
        // Holds again once the loop is done, as each child is then marked; Unmark on a child
        // raises it anew.
        m_childUnmarked = false;
        for (Transform* child : m_children) {
            if (!child->m_marked) {
                child->MarkDirty();
            }
        }
    }
}

namespace {

// Where a point given in a parent's space lands in the world. The one expression both the
// full matrix and the position alone use, so that either gives the same bits.
glm::vec3 ParentToWorld(const glm::mat4& parent, const glm::vec3& local) {
    // Scale and rotation first, then the parent's position: (1, 0, 0) under an unturned parent at
    // (10, 0, 0) scaled by 2 lands on (12, 0, 0).
    return glm::mat3(parent) * local + glm::vec3(parent[3]);
}

}  // namespace

void Transform::UpdateWorld() const {
    if (!m_dirty) {
        return;
    }
    // Translation * rotation * scale, written out: the rotation's columns scaled, then the
    // position. Both matrices are affine, so the product needs only the upper 3x4 part.
    const glm::mat3 rotation = glm::mat3_cast(m_localRotation);
    const glm::vec3 x = rotation[0] * m_localScale.x;
    const glm::vec3 y = rotation[1] * m_localScale.y;
    const glm::vec3 z = rotation[2] * m_localScale.z;
    if (m_parent) {
        // Climbs until it meets a clean matrix; above a clean one the others are clean too,
        // because marking always passes downwards.
        m_parent->UpdateWorld();
        const glm::mat4& p = m_parent->m_localToWorld;
        const glm::mat3 basis(p);
        m_localToWorld[0] = glm::vec4(basis * x, 0.0f);
        m_localToWorld[1] = glm::vec4(basis * y, 0.0f);
        m_localToWorld[2] = glm::vec4(basis * z, 0.0f);
        // Skipped when UpdatePosition has filled the column already or MarkTurned has left it
        // valid.
        if (m_positionDirty) {
            m_localToWorld[3] = glm::vec4(ParentToWorld(p, m_localPosition), 1.0f);
        }
    } else {
        m_localToWorld[0] = glm::vec4(x, 0.0f);
        m_localToWorld[1] = glm::vec4(y, 0.0f);
        m_localToWorld[2] = glm::vec4(z, 0.0f);
        m_localToWorld[3] = glm::vec4(m_localPosition, 1.0f);
    }
    m_dirty = false;
    m_positionDirty = false;
    Unmark();
}

// Fills only the last column. The parent needs its full matrix for this, but m_dirty stays set
// here because this transform's own axes are still stale.
void Transform::UpdatePosition() const {
    if (m_parent) {
        m_parent->UpdateWorld();
        m_localToWorld[3] =
            glm::vec4(ParentToWorld(m_parent->m_localToWorld, m_localPosition), 1.0f);
    } else {
        m_localToWorld[3] = glm::vec4(m_localPosition, 1.0f);
    }
    m_positionDirty = false;
    Unmark();
}

void Transform::UpdateRotation() const {
    // Clean here means clean above: the parent's rotation is computed first.
    m_worldRotation =
        m_parent ? glm::normalize(m_parent->Rotation() * m_localRotation) : m_localRotation;
    m_rotationDirty = false;
    Unmark();
}

// Changes the links only: cached world values still reflect the old parent until the caller marks
// them, as SetParent does. The transform must be in its parent's list, since the result of the
// search is erased unchecked.
void Transform::DetachFromParent() {
    if (!m_parent) {
        return;
    }
    auto& siblings = m_parent->m_children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    m_parent = nullptr;
}

}  // namespace engine
