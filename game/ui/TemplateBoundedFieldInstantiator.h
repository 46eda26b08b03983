#pragma once
#include "engine/core/Component.h"
#include "engine/data/AssetRef.h"
#include "engine/data/ObjectTemplate.h"

#include <glm/vec3.hpp>

namespace Devavuzavez::GameplayComponents {

// An axis-aligned box by its centre and size.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 size{0.0f};
    glm::vec3 Min() const { return center - size * 0.5f; }
    glm::vec3 Max() const { return center + size * 0.5f; }
};

// Fills a box around its position with copies of a template at random places, replacing the
// copies it made before.
class TemplateBoundedFieldInstantiator : public engine::Component {
public:
    // What is copied, a template file named in the scene's "template" field (`template` is a
    // keyword here, hence the underscore). Without one, Instantiate only clears the field.
    engine::AssetRef<engine::ObjectTemplate> template_;
    Bounds bounds{{0.0f, 0.0f, 0.0f}, {50.0f, 50.0f, 50.0f}};
    int quantity = 10000;

    void Instantiate();
};

}  // namespace Devavuzavez::GameplayComponents
