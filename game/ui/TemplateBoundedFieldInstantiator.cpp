/*
 * Rebuilds a random field of objects under this component's transform. Each call first destroys
 * all children, whether or not they came from the template, then places the new copies.
 */
#include "game/ui/TemplateBoundedFieldInstantiator.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"

namespace Devavuzavez::GameplayComponents {

void TemplateBoundedFieldInstantiator::Instantiate() {
    engine::Transform& own = GetTransform();
    // Counting down reaches each child whether or not Destroy detaches it at once.
    for (size_t i = own.ChildCount(); i-- > 0;) {
        GetWorld().Destroy(own.GetChild(i).GetSceneObject());
    }
    if (!template_) {
        return;
    }
    const glm::vec3 min = bounds.Min();
    const glm::vec3 max = bounds.Max();
    const glm::vec3 origin = own.Position();
    for (int i = 0; i < quantity; ++i) {
        const float x = engine::Random::Range(min.x, max.x);
        const float y = engine::Random::Range(min.y, max.y);
        const float z = engine::Random::Range(min.z, max.z);
        engine::SceneObject& copy = engine::Instantiate(template_, &own);
        // The offset is added unrotated, so the box stays axis-aligned when this object is turned;
        // the quaternion is the identity.
        copy.GetTransform().SetPositionAndRotation(origin + glm::vec3(x, y, z),
                                                   glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
}

}  // namespace Devavuzavez::GameplayComponents
