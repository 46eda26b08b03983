/*
 * Groups the root objects of one scene under a name and build index; only the class and its
 * friends can change the root list and the loaded flag, other code just reads them.
 */
#pragma once
#include <string>
#include <vector>

namespace engine {

class SceneObject;
class World;

// A loaded scene: a name, a build index and its root objects in order.
class Scene {
public:
    Scene(World& world, std::string name, int buildIndex)
        : m_world(&world), m_name(std::move(name)), m_buildIndex(buildIndex) {}

    const std::string& Name() const { return m_name; }
    int BuildIndex() const { return m_buildIndex; }
    bool IsLoaded() const { return m_loaded; }
    const std::vector<SceneObject*>& RootObjects() const { return m_roots; }
    World& GetWorld() const { return *m_world; }

private:
    friend class World;
    friend class SceneObject;
    friend class Transform;

    void AddRoot(SceneObject& object);
    void RemoveRoot(SceneObject& object);

    World* m_world;
    std::string m_name;
    int m_buildIndex;
    bool m_loaded = false;
    // Plain pointers in root order, not owned. AddRoot skips an object that is already listed.
    std::vector<SceneObject*> m_roots;
};

}  // namespace engine
