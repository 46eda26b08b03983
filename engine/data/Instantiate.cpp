/*
 * Builds live object trees from a template or from another live tree, and writes a live tree back
 * out as a JSON document. Both ways of building create the objects with the root held inactive,
 * then point references at the new copies, then place the root, and activate it last; if a step
 * throws, the roots made so far are destroyed and the exception goes on to the caller. Template
 * references are recorded slots bound by index, while live copies use a map from originals to
 * copies. Saving first gives the objects paths, then writes nodes recursively and sends faults to
 * the report.
 */
#include "engine/data/Instantiate.h"

#include "engine/core/Errors.h"
#include "engine/core/World.h"
#include "engine/data/TypeInfo.h"
#include "engine/data/ValueCodecs.h"

#include <spdlog/fmt/fmt.h>

#include <unordered_map>
#include <unordered_set>

namespace engine {

namespace {

// The parent's own world wins over the current one, so a child never lands in a different world
// from its parent. Without a parent a current world must exist.
World& WorldFor(Transform* parent) {
    if (parent) {
        return parent->GetSceneObject().GetWorld();
    }
    World* world = World::Current();
    if (!world) {
        throw Argument("there is no world to instantiate into");
    }
    return *world;
}

// The value a reference slot names inside a component, and its type.
void* FollowSteps(const TypeInfo& type, void* component, const std::vector<RefStep>& steps,
                  const ValueType*& valueType) {
    // Walks the address and the type together, one step at a time. The first step must be a field,
    // because there is no current value type yet to take an element from. Steps of field 2,
    // element 0, field 1 go to the component's third field, then the first item of that list, then
    // the second field of the record stored there.
    const TypeInfo* record = &type;
    const ValueType* current = nullptr;
    void* address = component;
    for (const RefStep& step : steps) {
        if (step.element) {
            address = current->at(address, step.index);
            current = current->element;
        } else {
            const FieldInfo& field = record->Fields()[step.index];
            address = field.Address(address);
            current = field.type;
        }
        // A following field step indexes the field list of the record just reached, so the record
        // type has to move along with the address. For a list it stays, since the next step is
        // then an element.
        if (current->kind == ValueKind::Record) {
            record = current->record();
        }
    }
    valueType = current;
    return address;
}

// Position and rotation come as a pair, both set or both null; only the position is tested before
// both are read. Null leaves the root with the pose it was built with.
void Place(SceneObject& root, const glm::vec3* position, const glm::quat* rotation) {
    if (position) {
        root.GetTransform().SetPositionAndRotation(*position, *rotation);
    }
}

// Nodes must list a parent before its children, since a child looks its parent up among the
// objects already made. The objects and components vectors use the template's own indices, which
// is what lets a slot find both its owner and its target.
std::vector<SceneObject*> Build(const ObjectTemplate& original, World& world, Transform* parent,
                                const glm::vec3* position, const glm::quat* rotation) {
    const auto& nodes = original.Nodes();
    const auto& entries = original.Components();
    std::vector<SceneObject*> objects(nodes.size(), nullptr);
    std::vector<Component*> components(entries.size(), nullptr);
    std::vector<SceneObject*> roots;
    roots.reserve(original.Roots().size());
    try {
        for (size_t i = 0; i < nodes.size(); ++i) {
            const ObjectTemplate::Node& node = nodes[i];
            Transform* under = node.parent >= 0
                                   ? &objects[static_cast<size_t>(node.parent)]->GetTransform()
                                   : parent;
            SceneObject& object = world.CreateObject(node.name, under);
            objects[i] = &object;
            if (node.parent < 0) {
                // Held inactive until the whole tree is built: nothing wakes up half-made.
                object.SetActive(false);
                roots.push_back(&object);
            } else {
                object.SetActive(node.active);
            }
            object.SetTag(node.tag);
            object.SetLayer(node.layer);
            Transform& transform = object.GetTransform();
            transform.SetLocalPositionAndRotation(node.position, node.rotation);
            transform.SetLocalScale(node.scale);
            // A node owns a contiguous run of the component entries: a first index of 5 and a
            // count of 2 give entries 5 and 6.
            for (uint32_t c = node.firstComponent; c < node.firstComponent + node.componentCount;
                 ++c) {
                const ObjectTemplate::ComponentEntry& entry = entries[c];
                std::unique_ptr<Component> copy = entry.type->CreateComponent();
                // Fields and the enabled flag are set before the component is attached, so the
                // object never holds one with default values. References inside the template are
                // bound later, in the slot loop.
                entry.type->CopyFields(copy.get(), entry.prototype.get());
                copy->SetEnabled(entry.enabled);
                components[c] = &object.AddComponent(std::move(copy));
            }
        }
        // Binding waits until every node and component exists, because a slot may point at a node
        // that comes later in the list.
        for (const ObjectTemplate::RefSlot& slot : original.Slots()) {
            const ValueType* type = nullptr;
            void* handle = FollowSteps(*entries[slot.component].type, components[slot.component],
                                       slot.steps, type);
            Component* target = slot.targetComponent >= 0
                                    ? components[static_cast<size_t>(slot.targetComponent)]
                                    : nullptr;
            // The target component stays null when the slot names no component; the node's object
            // is passed either way.
            type->bind(handle, *objects[slot.targetNode], target);
        }
        if (!roots.empty()) {
            Place(*roots.front(), position, rotation);
        }
        // Roots were collected in node order, so this pairing needs the template to list its root
        // indices in that same order. Activation sits inside the try block, so an exception thrown
        // by it also tears down the roots.
        for (size_t i = 0; i < roots.size(); ++i) {
            roots[i]->SetActive(nodes[original.Roots()[i]].active);
        }
    } catch (...) {
        for (SceneObject* root : roots) {
            // Code run by the activation may already have destroyed a root, so each one is checked
            // first.
            if (!root->IsDestroyed()) {
                world.DestroyAtOnce(*root);
            }
        }
        throw;
    }
    return roots;
}

SceneObject& BuildOne(const ObjectTemplate& original, Transform* parent, const glm::vec3* position,
                      const glm::quat* rotation) {
    // Zero roots are refused here too, so front() below has an element to return.
    if (original.Roots().size() != 1) {
        throw Argument("a scene has several roots; use InstantiateRoots");
    }
    return *Build(original, WorldFor(parent), parent, position, rotation).front();
}

const ObjectTemplate& Require(const AssetRef<ObjectTemplate>& original) {
    // The test itself loads a deferred template, so a file that failed to load ends here as well.
    // The returned reference owns nothing: the asset must stay loaded until the build is over.
    if (!original) {
        throw Argument("cannot instantiate an empty template reference");
    }
    return *original;
}

// The map is kept next to the root so that a caller can look up the copy of one particular
// component.
struct LiveCopy {
    SceneObject* root = nullptr;
    CloneContext copies;
};

LiveCopy CopyTree(const SceneObject& original, Transform* parent, const glm::vec3* position,
                  const glm::quat* rotation) {
    if (original.IsDestroyed()) {
        throw Argument("cannot instantiate a destroyed object");
    }
    // Parents come before children and siblings keep their order.
    std::vector<const SceneObject*> order{&original};
    // Holds the index in the order list of each object's parent, with -1 for the root. A root A
    // with children B and C, and D under B, gives the order A, B, C, D and the parents -1, 0, 0,
    // 1. The list is complete before anything is created, so a parent inside the original tree
    // does not make the copy copy itself.
    std::vector<int> parents{-1};
    for (size_t i = 0; i < order.size(); ++i) {
        for (const Transform* child : order[i]->GetTransform().Children()) {
            if (!child->GetSceneObject().IsDestroyed()) {
                order.push_back(&child->GetSceneObject());
                parents.push_back(static_cast<int>(i));
            }
        }
    }
    // All types are looked up before the first object is made, so an unregistered component fails
    // with nothing to undo. The second walk below takes these in sequence and must skip the same
    // destroyed components.
    std::vector<const TypeInfo*> types;
    size_t componentCount = 0;
    for (const SceneObject* object : order) {
        for (const auto& component : object->Components()) {
            if (component->IsDestroyed()) {
                continue;
            }
            const Component& c = *component;
            // Applied to a reference, typeid gives the component's actual class rather than the
            // base.
            const TypeInfo* info = TypeRegistry::Global().Find(std::type_index(typeid(c)));
            if (!info || info->Kind() != TypeKind::Component) {
                throw Argument(
                    fmt::format("cannot copy '{}': its component {} is not a registered type",
                                object->Name(), typeid(c).name()));
            }
            types.push_back(info);
            ++componentCount;
        }
    }

    World& world = original.GetWorld();
    LiveCopy result;
    CloneContext& copies = result.copies;
    // Each object adds two entries, itself and its transform, and each component one: 3 objects
    // with 4 components need 10.
    copies.Reserve(order.size() * 2 + componentCount);
    std::vector<SceneObject*> made(order.size(), nullptr);
    std::vector<Component*> madeComponents;
    madeComponents.reserve(componentCount);
    try {
        size_t typeIndex = 0;
        for (size_t i = 0; i < order.size(); ++i) {
            const SceneObject& source = *order[i];
            Transform* under =
                parents[i] >= 0 ? &made[static_cast<size_t>(parents[i])]->GetTransform() : parent;
            SceneObject& object = world.CreateObject(source.Name(), under);
            made[i] = &object;
            // Only the root is held back; the objects below it take their own flag at once, under
            // an inactive root.
            object.SetActive(i == 0 ? false : source.ActiveItself());
            object.SetTag(source.Tag());
            object.SetLayer(source.Layer());
            const Transform& from = source.GetTransform();
            object.GetTransform().SetLocalPositionAndRotation(from.LocalPosition(),
                                                              from.LocalRotation());
            object.GetTransform().SetLocalScale(from.LocalScale());
            copies.Add(source, object);
            copies.Add(from, object.GetTransform());
            for (const auto& component : source.Components()) {
                if (component->IsDestroyed()) {
                    continue;
                }
                const TypeInfo& info = *types[typeIndex++];
                std::unique_ptr<Component> copy = info.CreateComponent();
                info.CopyFields(copy.get(), component.get());
                copy->SetEnabled(component->Enabled());
                Component& attached = object.AddComponent(std::move(copy));
                copies.Add(*component, attached);
                madeComponents.push_back(&attached);
            }
        }
        // Remapping needs the full map, since a component may refer to an object copied after it.
        // Types and new components were filled in the same order, so one index serves both.
        for (size_t i = 0; i < madeComponents.size(); ++i) {
            types[i]->RemapFields(madeComponents[i], copies);
        }
        Place(*made.front(), position, rotation);
        made.front()->SetActive(original.ActiveItself());
    } catch (...) {
        // The first entry is still null when creating the root itself failed.
        if (made.front() && !made.front()->IsDestroyed()) {
            world.DestroyAtOnce(*made.front());
        }
        throw;
    }
    result.root = made.front();
    return result;
}

// Names the objects of a tree being saved by their path from its root.
class TreeNamer final : public ObjectNamer {
public:
    // The walk happens once, here, so the paths reflect the names and children at this moment. The
    // root is "." and its children carry no prefix: "Body", then "Body/Arm".
    explicit TreeNamer(const SceneObject& root) { Name(root, ".", false); }

    bool PathOf(const SceneObject& object, std::string& path, std::string& why) const override {
        auto found = m_paths.find(&object);
        if (found == m_paths.end()) {
            why = fmt::format("'{}' is outside the saved tree; the reference is dropped",
                              object.Name());
            return false;
        }
        if (m_unnamable.count(&object)) {
            why = fmt::format(
                "'{}' shares its name with an earlier sibling (or has no usable name); a path "
                "cannot name it",
                found->second);
            return false;
        }
        path = found->second;
        return true;
    }

private:
    // Below an object that a path cannot name, nothing can be named either.
    void Name(const SceneObject& object, const std::string& path, bool unnamable) {
        // The path is stored even for an object that cannot be named, so that PathOf can quote it
        // in its reason.
        m_paths[&object] = path;
        if (unnamable) {
            m_unnamable.insert(&object);
        }
        std::unordered_set<std::string> seen;
        for (const Transform* child : object.GetTransform().Children()) {
            const SceneObject& c = child->GetSceneObject();
            if (c.IsDestroyed()) {
                continue;
            }
            const std::string& name = c.Name();
            // A slash or a lone "." would be read as path syntax. Of two siblings called "Wheel"
            // the first keeps the name and the second clashes, and so does everything below the
            // second.
            const bool clash = name.empty() || name == "." || name.find('/') != std::string::npos ||
                               !seen.insert(name).second;
            Name(c, path == "." ? name : path + "/" + name, unnamable || clash);
        }
    }

    std::unordered_map<const SceneObject*, std::string> m_paths;
    std::unordered_set<const SceneObject*> m_unnamable;
};

// Values equal to the defaults are left out, so a plain object becomes just its name. The
// context's path is pushed and popped in step with the nesting, so that a fault found deep down
// reports its place in the document.
Json WriteNode(const SceneObject& object, SaveContext& context) {
    Json node = Json::object();
    node["name"] = object.Name();
    if (object.Tag() != "Untagged") {
        node["tag"] = object.Tag();
    }
    if (object.Layer() != 0) {
        node["layer"] = object.Layer();
    }
    if (!object.ActiveItself()) {
        node["active"] = false;
    }
    const Transform& transform = object.GetTransform();
    Json pose = Json::object();
    if (transform.LocalPosition() != glm::vec3(0.0f)) {
        const glm::vec3 p = transform.LocalPosition();
        detail::WriteFloats(&p.x, 3, pose["position"]);
    }
    // The quaternion constructor takes w first, so this is the identity. The comparison is exact,
    // and a rotation off by a rounding error is written.
    if (transform.LocalRotation() != glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
        detail::WriteEuler(transform.LocalRotation(), pose["rotation"]);
    }
    if (transform.LocalScale() != glm::vec3(1.0f)) {
        const glm::vec3 s = transform.LocalScale();
        detail::WriteFloats(&s.x, 3, pose["scale"]);
    }
    if (!pose.empty()) {
        node["transform"] = std::move(pose);
    }
    Json components = Json::array();
    context.Path().PushKey("components");
    for (const auto& component : object.Components()) {
        if (component->IsDestroyed()) {
            continue;
        }
        const Component& c = *component;
        // The index counts entries already written, not live components, so it matches the place
        // in the file: if the first component is destroyed, the second is written as element 0.
        context.Path().PushIndex(components.size());
        const TypeInfo* info = TypeRegistry::Global().Find(std::type_index(typeid(c)));
        if (!info || info->Kind() != TypeKind::Component) {
            // Unlike copying, which throws, saving reports the component and carries on with the
            // rest.
            context.Error(
                fmt::format("component {} of '{}' is not a registered type; it is left out",
                            typeid(c).name(), object.Name()));
        } else {
            Json entry = Json::object();
            entry["type"] = info->Name();
            if (!c.Enabled()) {
                entry["enabled"] = false;
            }
            context.Path().PushKey("fields");
            info->WriteFields(&c, entry["fields"], context);
            context.Path().Pop();
            components.push_back(std::move(entry));
        }
        context.Path().Pop();
    }
    context.Path().Pop();
    if (!components.empty()) {
        node["components"] = std::move(components);
    }
    Json children = Json::array();
    context.Path().PushKey("children");
    for (const Transform* child : transform.Children()) {
        if (child->GetSceneObject().IsDestroyed()) {
            continue;
        }
        context.Path().PushIndex(children.size());
        children.push_back(WriteNode(child->GetSceneObject(), context));
        context.Path().Pop();
    }
    context.Path().Pop();
    if (!children.empty()) {
        node["children"] = std::move(children);
    }
    return node;
}

}  // namespace

SceneObject& Instantiate(const ObjectTemplate& original, Transform* parent) {
    return BuildOne(original, parent, nullptr, nullptr);
}

SceneObject& Instantiate(const ObjectTemplate& original, const glm::vec3& position,
                         const glm::quat& rotation, Transform* parent) {
    return BuildOne(original, parent, &position, &rotation);
}

SceneObject& Instantiate(const AssetRef<ObjectTemplate>& original, Transform* parent) {
    return Instantiate(Require(original), parent);
}

SceneObject& Instantiate(const AssetRef<ObjectTemplate>& original, const glm::vec3& position,
                         const glm::quat& rotation, Transform* parent) {
    return Instantiate(Require(original), position, rotation, parent);
}

// The roots keep the poses stored in the template and come back in node order; a template without
// roots gives an empty vector.
std::vector<SceneObject*> InstantiateRoots(const ObjectTemplate& original, World& world,
                                           Transform* parent) {
    return Build(original, world, parent, nullptr, nullptr);
}

SceneObject& Instantiate(const SceneObject& original, Transform* parent) {
    return *CopyTree(original, parent, nullptr, nullptr).root;
}

SceneObject& Instantiate(const SceneObject& original, const glm::vec3& position,
                         const glm::quat& rotation, Transform* parent) {
    return *CopyTree(original, parent, &position, &rotation).root;
}

namespace detail {

Component& CopyOfComponent(const Component& original, Transform* parent) {
    // The whole tree under the component's object is copied, not the component alone.
    LiveCopy copy = CopyTree(original.GetSceneObject(), parent, nullptr, nullptr);
    EngineObject* found = copy.copies.CopyOf(&original);
    // A destroyed component is skipped by the copy and so has no entry in the map.
    if (!found) {
        throw Argument("the component was not copied");
    }
    return static_cast<Component&>(*found);
}

}  // namespace detail

Json SaveTemplate(const SceneObject& root, DataReport& report, std::string_view file) {
    // The context keeps a pointer to the namer, so the namer has to outlive it.
    TreeNamer namer(root);
    SaveContext context(std::string(file), report, &namer);
    Json document = Json::object();
    document["type"] = "Template";
    context.Path().PushKey("root");
    document["root"] = WriteNode(root, context);
    context.Path().Pop();
    // The document is returned even when faults were reported, so the caller has to look at the
    // report to know whether anything was dropped.
    return document;
}

}  // namespace engine
