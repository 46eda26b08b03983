#pragma once
#include "engine/core/Component.h"

#include <glm/vec3.hpp>

#include <functional>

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
    // Builds one copy (the scene's template); `template` is a keyword, hence the underscore.
    std::function<engine::SceneObject&(engine::World&)> template_;
    Bounds bounds{{0.0f, 0.0f, 0.0f}, {50.0f, 50.0f, 50.0f}};
    int quantity = 10000;

    void Instantiate();
};

}  // namespace Devavuzavez::GameplayComponents
