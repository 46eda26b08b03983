/*
 * Turns a parsed template or scene document into flat lists of nodes, components and reference
 * slots that point at each other by index. A first pass walks the object tree depth first, creates
 * a prototype per component, splices nested templates in with shifted indices and puts the
 * contents of "fields" aside. A second pass reads those fields once the tree is complete, so a
 * reference can name an object that comes later in the file. Errors go to the context while
 * reading carries on where it can, but a single one makes the whole load yield null.
 */
#include "engine/data/ObjectTemplate.h"

#include "engine/core/Component.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/TemplateLoader.h"
#include "engine/data/TypeInfo.h"
#include "engine/data/ValueCodecs.h"

#include <spdlog/fmt/fmt.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <map>

namespace engine {

// Defined here, where Component.h is included: the header only forward-declares Component, and
// destroying the unique_ptr in a ComponentEntry needs the complete type. Declaring the moves also
// rules out copying a template.
ObjectTemplate::ObjectTemplate() = default;
ObjectTemplate::~ObjectTemplate() = default;
ObjectTemplate::ObjectTemplate(ObjectTemplate&&) noexcept = default;
ObjectTemplate& ObjectTemplate::operator=(ObjectTemplate&&) noexcept = default;

namespace {

// Runs `read` with the key pushed on the context's path.
template <class F>
void AtKey(LoadContext& context, std::string_view key, F&& read) {
    // A `return` inside `read` leaves just the lambda, so Pop still runs and the path stays
    // balanced when a value is rejected early.
    context.Path().PushKey(key);
    read();
    context.Path().Pop();
}

}  // namespace

// Fills a template through a loader and context that live for this call, then hands it out as
// const. Returns null when the context counted an error; the half-built result is dropped with it.
std::shared_ptr<const ObjectTemplate> TemplateLoader::Load(AssetDatabase& assets,
                                                           const std::string& path,
                                                           const Json& document,
                                                           ObjectTemplate::Kind kind,
                                                           DataReport& report) {
    auto result = std::make_shared<ObjectTemplate>();
    result->m_kind = kind;
    result->m_path = path;
    LoadContext context(assets.DisplayName(path), report, &assets);
    TemplateLoader loader(assets, context, *result);
    // Has to come before ReadDocument: reference fields are read through this context and need the
    // loader to turn object paths into indices.
    context.SetObjects(&loader);
    if (kind == ObjectTemplate::Kind::Scene) {
        // The default name, so "scenes/Intro.json" gives "Intro"; a "name" member in the document
        // replaces it.
        result->m_sceneName = std::filesystem::path(path).stem().string();
    }
    loader.ReadDocument(document, kind);
    if (context.ErrorCount() > 0) {
        return nullptr;
    }
    return result;
}

// Reads the top-level members in whatever order they come, then runs the checks and reads that
// need the whole tree. The document must be an object, since key() throws on iterators of other
// values, and it must stay alive until the end because m_pending keeps pointers into it.
void TemplateLoader::ReadDocument(const Json& document, ObjectTemplate::Kind kind) {
    const bool scene = kind == ObjectTemplate::Kind::Scene;
    bool sawObjects = false;
    bool sawBuildIndex = false;
    for (auto it = document.begin(); it != document.end(); ++it) {
        const std::string& key = it.key();
        const Json& value = it.value();
        if (key == "type") {
            continue;
        }
        AtKey(m_context, key, [&] {
            if (!scene && key == "root") {
                // Set before the value is looked at, so a malformed root gets its own error and
                // not "missing" as well. "roots" and "buildIndex" work the same way.
                sawObjects = true;
                ReadNode(value, -1, 0);
            } else if (scene && key == "roots") {
                sawObjects = true;
                if (!value.is_array()) {
                    m_context.Error("expected a list of objects");
                    return;
                }
                for (size_t i = 0; i < value.size(); ++i) {
                    m_context.Path().PushIndex(i);
                    ReadNode(value[i], -1, 0);
                    m_context.Path().Pop();
                }
            } else if (scene && key == "name") {
                detail::ReadString(value, m_context, m_result.m_sceneName);
            } else if (scene && key == "buildIndex") {
                int64_t index = 0;
                sawBuildIndex = true;
                // The upper bound of INT_MAX keeps the cast to int below from losing anything.
                if (detail::ReadSigned(value, m_context, 0, INT_MAX, index)) {
                    m_result.m_buildIndex = static_cast<int>(index);
                }
            } else {
                m_context.Error(
                    scene ? fmt::format("unknown member '{}' (a scene has \"name\", \"buildIndex\" "
                                        "and \"roots\")",
                                        key)
                          : fmt::format(
                                "unknown member '{}' (a template has \"type\" and \"root\")", key));
            }
        });
    }
    if (!sawObjects) {
        m_context.Error(scene ? "missing \"roots\"" : "missing \"root\"");
    }
    if (scene && !sawBuildIndex) {
        m_context.Error("missing \"buildIndex\"");
    }
    // Both steps wait for the full tree: the count has to include components brought in by nested
    // templates, and the fields may refer to any object. They also run after earlier errors, so
    // that one load reports as much as it can.
    CheckOnePerFile();
    ReadPendingFields();
}

// Appends one object and, by recursion, its descendants, so a parent's index is lower than those
// of its children. Roots have depth 0 and parent -1. An object with "template" is handed to
// ReadNested and takes no children or components of its own.
void TemplateLoader::ReadNode(const Json& node, int parent, int depth) {
    if (depth >= kMaxHierarchyDepth) {
        m_context.Error("objects nested too deeply");
        return;
    }
    if (!node.is_object()) {
        m_context.Error("expected an object");
        return;
    }
    if (TooLarge()) {
        return;
    }
    if (node.contains("template")) {
        ReadNested(node, parent);
        return;
    }
    // Reading children appends to m_nodes, which can move the whole vector. The node is therefore
    // reached by index every time; a reference kept across the recursion would dangle.
    const uint32_t index = static_cast<uint32_t>(m_result.m_nodes.size());
    m_result.m_nodes.emplace_back();
    m_result.m_nodes[index].parent = parent;
    m_result.m_nodes[index].name = "Object";
    if (parent >= 0) {
        m_result.m_nodes[static_cast<size_t>(parent)].children.push_back(index);
    } else {
        m_result.m_roots.push_back(index);
    }
    // The copy already carries the parent and the default name, so moving it back keeps both when
    // the document gives no "name".
    ObjectTemplate::Node overrides = m_result.m_nodes[index];
    ReadOverrides(node, overrides);
    m_result.m_nodes[index] = std::move(overrides);

    // Components first, so that each node's components sit together in the flat list.
    m_result.m_nodes[index].firstComponent = static_cast<uint32_t>(m_result.m_components.size());
    if (auto components = node.find("components"); components != node.end()) {
        AtKey(m_context, "components", [&] { ReadComponents(*components, index); });
    }
    // Counts what was really appended, so rejected entries leave no gap. A node with two
    // components followed by a child with one gives the ranges 0 to 1 and 2 to 2.
    m_result.m_nodes[index].componentCount = static_cast<uint32_t>(m_result.m_components.size()) -
                                             m_result.m_nodes[index].firstComponent;

    if (auto children = node.find("children"); children != node.end()) {
        AtKey(m_context, "children", [&] {
            if (!children->is_array()) {
                m_context.Error("expected a list of objects");
                return;
            }
            for (size_t i = 0; i < children->size(); ++i) {
                m_context.Path().PushIndex(i);
                ReadNode((*children)[i], static_cast<int>(index), depth + 1);
                m_context.Path().Pop();
            }
        });
    }
}

// Reads what a node says about itself; false when it has members a node does not take.
bool TemplateLoader::ReadOverrides(const Json& node, ObjectTemplate::Node& target) {
    const bool nested = node.contains("template");
    bool ok = true;
    for (auto it = node.begin(); it != node.end(); ++it) {
        const std::string& key = it.key();
        const Json& value = it.value();
        // ReadNode handles "components" and "children" of a plain object. On a nested template
        // they fall through to the unknown member error, since its structure cannot be changed
        // from outside.
        if (key == "template" || (!nested && (key == "components" || key == "children"))) {
            continue;
        }
        AtKey(m_context, key, [&] {
            if (key == "name") {
                detail::ReadString(value, m_context, target.name);
            } else if (key == "tag") {
                // Checked only after a successful read, so a value of the wrong type is not
                // reported a second time as empty.
                if (detail::ReadString(value, m_context, target.tag) && target.tag.empty()) {
                    m_context.Error("a tag cannot be empty");
                }
            } else if (key == "layer") {
                int64_t layer = 0;
                if (detail::ReadSigned(value, m_context, 0, 31, layer)) {
                    target.layer = static_cast<int>(layer);
                }
            } else if (key == "active") {
                detail::ReadBool(value, m_context, target.active);
            } else if (key == "transform") {
                ReadTransform(value, target);
            } else {
                ok = false;
                m_context.Error(
                    nested
                        ? fmt::format("unknown member '{}' (a nested template takes \"template\", "
                                      "\"name\", \"tag\", \"layer\", \"active\" and \"transform\")",
                                      key)
                        : fmt::format("unknown member '{}' of an object", key));
            }
        });
    }
    return ok;
}

// Changes just the members that are present and valid. The rest keep what `target` held: the
// defaults for a plain object, the nested template's own placement for an override.
void TemplateLoader::ReadTransform(const Json& transform, ObjectTemplate::Node& target) {
    if (!transform.is_object()) {
        m_context.Error("expected {\"position\", \"rotation\", \"scale\"}");
        return;
    }
    for (auto it = transform.begin(); it != transform.end(); ++it) {
        const std::string& key = it.key();
        AtKey(m_context, key, [&] {
            float values[3];
            if (key == "position") {
                // `values` starts uninitialized; the && makes sure the limit check sees it only
                // after ReadFloats has succeeded.
                if (detail::ReadFloats(it.value(), m_context, 3, values) &&
                    WithinLimit(values, kMaxPosition, "position")) {
                    target.position = glm::vec3(values[0], values[1], values[2]);
                }
            } else if (key == "rotation") {
                detail::ReadEuler(it.value(), m_context, target.rotation);
            } else if (key == "scale") {
                if (detail::ReadFloats(it.value(), m_context, 3, values) &&
                    WithinLimit(values, kMaxScale, "scale")) {
                    target.scale = glm::vec3(values[0], values[1], values[2]);
                }
            } else {
                m_context.Error(
                    fmt::format("unknown member '{}' (a transform has \"position\", \"rotation\" "
                                "and \"scale\")",
                                key));
            }
        });
    }
}

// Accepts values from -limit to limit, both included, and reports just the first one outside.
bool TemplateLoader::WithinLimit(const float (&values)[3], float limit, const char* what) {
    for (const float value : values) {
        // Written as a negated <= so that NaN is refused too: it compares false with everything,
        // and `> limit` would let it through.
        if (!(std::fabs(value) <= limit)) {
            m_context.Error(fmt::format("a {} of {} (at most {} either way)", what, value, limit));
            return false;
        }
    }
    return true;
}

// Appends an entry for each component of a known type. A bad one is reported and skipped, and the
// loop goes on to the next.
void TemplateLoader::ReadComponents(const Json& components, uint32_t node) {
    if (!components.is_array()) {
        m_context.Error("expected a list of components");
        return;
    }
    for (size_t i = 0; i < components.size(); ++i) {
        if (TooLarge()) {
            return;
        }
        const Json& entry = components[i];
        m_context.Path().PushIndex(i);
        const TypeInfo* info = nullptr;
        if (!entry.is_object()) {
            m_context.Error("expected {\"type\", \"fields\"}");
        } else if (auto type = entry.find("type"); type == entry.end() || !type->is_string()) {
            m_context.Error("a component needs a \"type\"");
        } else {
            info = TypeRegistry::Global().Find(type->get_ref<const std::string&>());
            if (!info) {
                AtKey(m_context, "type", [&] {
                    m_context.Error(
                        fmt::format("unknown component type {}", JsonForMessage(*type)));
                });
            } else if (info->Kind() != TypeKind::Component) {
                AtKey(m_context, "type", [&] {
                    m_context.Error(fmt::format("'{}' is not a component type", info->Name()));
                });
                info = nullptr;
            }
        }
        if (info) {
            ObjectTemplate::ComponentEntry component;
            component.type = info;
            component.node = node;
            component.prototype = info->CreateComponent();
            // The position the entry will have after the push_back below; nothing in between adds
            // a component, so the pending fields can already use it.
            const uint32_t index = static_cast<uint32_t>(m_result.m_components.size());
            for (auto it = entry.begin(); it != entry.end(); ++it) {
                const std::string& key = it.key();
                if (key == "type") {
                    continue;
                }
                AtKey(m_context, key, [&] {
                    if (key == "enabled") {
                        detail::ReadBool(it.value(), m_context, component.enabled);
                    } else if (key == "fields") {
                        // The path is copied because it has moved on by the time the fields are
                        // read; with it, their errors still name the right place in the file.
                        std::vector<JsonPath::Segment> place = m_context.Path().Segments();
                        m_pending.push_back(PendingFields{index, &it.value(), std::move(place)});
                    } else {
                        m_context.Error(
                            fmt::format("unknown member '{}' (a component has \"type\", "
                                        "\"enabled\" and \"fields\")",
                                        key));
                    }
                });
            }
            m_result.m_components.push_back(std::move(component));
        }
        m_context.Path().Pop();
    }
}

// Works on the flat list, so a component inside a nested template counts together with those
// written in this file.
void TemplateLoader::CheckOnePerFile() {
    std::map<std::string, size_t> counts;  // by name: the report reads the same every run
    for (const ObjectTemplate::ComponentEntry& component : m_result.m_components) {
        if (component.type->OnePerFile()) {
            ++counts[component.type->Name()];
        }
    }
    for (const auto& [name, count] : counts) {
        if (count > 1) {
            m_context.Error(fmt::format("{} {} components in one file (at most one)", count, name));
        }
    }
}

// Once a limit is hit the flag stays set: later calls return true without adding another error,
// and the remaining objects and components are skipped.
bool TemplateLoader::TooLarge() {
    if (m_tooLarge) {
        return true;
    }
    if (m_result.m_nodes.size() >= kMaxObjects) {
        m_context.Error(fmt::format("more than {} objects in one file", kMaxObjects));
        m_tooLarge = true;
    } else if (m_result.m_components.size() >= kMaxComponents) {
        m_context.Error(fmt::format("more than {} components in one file", kMaxComponents));
        m_tooLarge = true;
    }
    return m_tooLarge;
}

// Copies a loaded template into this one as a subtree under `parent`, or as a root when that is
// -1. Indices move up by the sizes the lists had before: with 5 nodes and 3 components present,
// nested node 0 becomes 5, children {2, 3} become {7, 8} and a firstComponent of 2 becomes 5.
void TemplateLoader::ReadNested(const Json& node, int parent) {
    const Json& file = node["template"];
    std::string normalized;
    std::shared_ptr<const void> asset;
    bool loaded = false;
    AtKey(m_context, "template", [&] {
        if (!file.is_string()) {
            m_context.Error("expected the path of a template file");
            return;
        }
        loaded = m_assets.LoadForReference(file.get_ref<const std::string&>(),
                                           typeid(ObjectTemplate), m_context, normalized, asset);
    });
    if (!loaded) {
        return;
    }
    const auto& nested = *static_cast<const ObjectTemplate*>(asset.get());
    // Checked before anything is appended, so a template that does not fit leaves no partial
    // subtree. Reaching a limit exactly is allowed.
    if (m_result.m_nodes.size() + nested.m_nodes.size() > kMaxObjects ||
        m_result.m_components.size() + nested.m_components.size() > kMaxComponents) {
        m_context.Error(
            fmt::format("more than {} objects or {} components in one file with "
                        "this template",
                        kMaxObjects, kMaxComponents));
        m_tooLarge = true;
        return;
    }
    const uint32_t nodeOffset = static_cast<uint32_t>(m_result.m_nodes.size());
    const uint32_t componentOffset = static_cast<uint32_t>(m_result.m_components.size());
    for (const ObjectTemplate::Node& source : nested.m_nodes) {
        ObjectTemplate::Node copy = source;
        copy.parent = source.parent < 0 ? parent : source.parent + static_cast<int>(nodeOffset);
        for (uint32_t& child : copy.children) {
            child += nodeOffset;
        }
        copy.firstComponent += componentOffset;
        m_result.m_nodes.push_back(std::move(copy));
    }
    if (parent >= 0) {
        // The nested root is its node 0, because parents are stored before their children, so it
        // lands at nodeOffset.
        m_result.m_nodes[static_cast<size_t>(parent)].children.push_back(nodeOffset);
    } else {
        m_result.m_roots.push_back(nodeOffset);
    }
    for (const ObjectTemplate::ComponentEntry& source : nested.m_components) {
        ObjectTemplate::ComponentEntry copy;
        copy.type = source.type;
        copy.enabled = source.enabled;
        copy.node = source.node + nodeOffset;
        // Prototypes are owned by one entry each and the loaded template is shared, so this tree
        // gets a new component with the fields copied over.
        copy.prototype = source.type->CreateComponent();
        source.type->CopyFields(copy.prototype.get(), source.prototype.get());
        m_result.m_components.push_back(std::move(copy));
    }
    for (const ObjectTemplate::RefSlot& source : nested.m_slots) {
        ObjectTemplate::RefSlot copy = source;
        copy.component += componentOffset;
        copy.targetNode += nodeOffset;
        // -1 means the object or its transform and must stay -1; shifting it would turn it into
        // the index of an unrelated component.
        if (copy.targetComponent >= 0) {
            copy.targetComponent += static_cast<int32_t>(componentOffset);
        }
        m_result.m_slots.push_back(std::move(copy));
    }
    // Comes after the copy so that the members given here win over the nested root's. The
    // reference stays valid because ReadOverrides adds no nodes.
    ReadOverrides(node, m_result.m_nodes[nodeOffset]);
}

// Reads the fields put aside by ReadComponents into their prototypes. Path and m_currentComponent
// are set for each one first, since Bind takes the owner of a reference and its steps from them;
// the caller's path is put back at the end.
void TemplateLoader::ReadPendingFields() {
    const std::vector<JsonPath::Segment> outside = m_context.Path().Segments();
    for (const PendingFields& pending : m_pending) {
        const ObjectTemplate::ComponentEntry& component = m_result.m_components[pending.component];
        m_context.Path().Restore(pending.place);
        m_currentComponent = pending.component;
        component.type->ReadFields(component.prototype.get(), *pending.fields, m_context);
    }
    m_context.Path().Restore(outside);
}

// Resolves a path to a node index, or returns -1 with the reason in `why`. In a template the names
// start below the root, which itself is "."; in a scene the first name is that of a root. Names
// are matched exactly, and among siblings that share one the first wins.
int TemplateLoader::FindNode(std::string_view path, std::string& why) const {
    const auto& roots = m_result.m_roots;
    const auto& nodes = m_result.m_nodes;
    if (roots.empty()) {
        why = "the template has no objects";
        return -1;
    }
    const bool single = m_result.m_kind == ObjectTemplate::Kind::Template;
    if (path == ".") {
        if (!single) {
            why = "'.' names a template's root; in a scene a path starts with a root object's name";
            return -1;
        }
        return static_cast<int>(roots.front());
    }
    int current = single ? static_cast<int>(roots.front()) : -1;
    size_t start = 0;
    // For "Arm/Hand" the names are cut at 0 to 3 and 4 to 8, and start = 9 ends the loop. The <=
    // lets an empty path or a trailing '/' make one more round, where the empty name is refused.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) {
            end = path.size();
        }
        const std::string_view name = path.substr(start, end - start);
        if (name.empty()) {
            why = fmt::format("'{}' is not a path of object names separated by '/'", path);
            return -1;
        }
        const std::vector<uint32_t>& candidates =
            current < 0 ? roots : nodes[static_cast<size_t>(current)].children;
        int next = -1;
        for (uint32_t candidate : candidates) {
            if (nodes[candidate].name == name) {
                next = static_cast<int>(candidate);
                break;
            }
        }
        if (next < 0) {
            why = fmt::format("no object '{}' in this {}", path, single ? "template" : "scene");
            return -1;
        }
        current = next;
        start = end + 1;
    }
    return current;
}

// Records that a reference field of the current component points at the object at `path`. For a
// component target it takes the first one on that object whose prototype `accepts` agrees to. On
// failure it reports an error and adds no slot.
void TemplateLoader::Bind(std::string_view path, RefTarget target,
                          bool (*accepts)(const Component&), std::string_view typeName,
                          LoadContext& context) {
    std::string why;
    const int node = FindNode(path, why);
    if (node < 0) {
        context.Error(why);
        return;
    }
    ObjectTemplate::RefSlot slot;
    slot.component = m_currentComponent;
    slot.targetNode = static_cast<uint32_t>(node);
    if (target == RefTarget::Component) {
        const ObjectTemplate::Node& n = m_result.m_nodes[static_cast<size_t>(node)];
        for (uint32_t i = n.firstComponent; i < n.firstComponent + n.componentCount; ++i) {
            if (accepts(*m_result.m_components[i].prototype)) {
                slot.targetComponent = static_cast<int32_t>(i);
                break;
            }
        }
        if (slot.targetComponent < 0) {
            context.Error(fmt::format("'{}' has no {} component", path, typeName));
            return;
        }
    }
    // Keeps just the segments marked as steps, because a slot's steps lead from the component to
    // the field; the position in the document does not belong in them.
    for (const JsonPath::Segment& segment : context.Path().Segments()) {
        if (segment.isStep) {
            slot.steps.push_back(RefStep{static_cast<uint32_t>(segment.index), segment.isIndex});
        }
    }
    m_result.m_slots.push_back(std::move(slot));
}

}  // namespace engine
