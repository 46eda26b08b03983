#pragma once
#include "engine/data/Context.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;
class TypeInfo;

// A tree of objects loaded from a template or scene file, ready to be instantiated: nodes in
// depth-first order (parents before children), each with its components already read into
// prototypes, and the references between them resolved to node and component indices.
// Loaded templates are shared and never change.
class ObjectTemplate {
public:
    enum class Kind { Template, Scene };

    struct Node {
        std::string name;
        std::string tag = "Untagged";
        int layer = 0;
        bool active = true;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        int parent = -1;
        std::vector<uint32_t> children;
        uint32_t firstComponent = 0;
        uint32_t componentCount = 0;
    };

    struct ComponentEntry {
        const TypeInfo* type = nullptr;
        std::unique_ptr<Component> prototype;  // never attached to an object
        bool enabled = true;
        uint32_t node = 0;
    };

    // A reference field of one component (found by `steps` from the component) that points
    // at a node of the tree, or at one of that node's components.
    struct RefSlot {
        uint32_t component = 0;
        std::vector<RefStep> steps;
        uint32_t targetNode = 0;
        int32_t targetComponent = -1;  // -1: the object or its transform
    };

    ObjectTemplate();
    ~ObjectTemplate();
    ObjectTemplate(ObjectTemplate&&) noexcept;
    ObjectTemplate& operator=(ObjectTemplate&&) noexcept;

    Kind GetKind() const { return m_kind; }
    // The file it came from, relative to assets/.
    const std::string& Path() const { return m_path; }
    const std::vector<Node>& Nodes() const { return m_nodes; }
    const std::vector<uint32_t>& Roots() const { return m_roots; }
    const std::vector<ComponentEntry>& Components() const { return m_components; }
    const std::vector<RefSlot>& Slots() const { return m_slots; }
    // The first root (a template has exactly one).
    const Node& Root() const { return m_nodes[m_roots.front()]; }

    // Scenes only.
    const std::string& SceneName() const { return m_sceneName; }
    int BuildIndex() const { return m_buildIndex; }

private:
    friend class TemplateLoader;

    Kind m_kind = Kind::Template;
    std::string m_path;
    std::vector<Node> m_nodes;
    std::vector<uint32_t> m_roots;
    std::vector<ComponentEntry> m_components;
    std::vector<RefSlot> m_slots;
    std::string m_sceneName;
    int m_buildIndex = -1;
};

}  // namespace engine
