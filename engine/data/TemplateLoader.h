#pragma once
#include "engine/data/Context.h"
#include "engine/data/Json.h"
#include "engine/data/ObjectTemplate.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AssetDatabase;
class DataReport;

// Reads template and scene documents into ObjectTemplates (internal to engine/data).
// Two passes: the object tree first (names, transforms, nested templates, component
// prototypes), then the components' fields, so that a reference may name any object of the
// tree, also one that comes later in the file.
class TemplateLoader final : public ObjectResolver {
public:
    // Deepest object hierarchy a file may describe.
    static constexpr int kMaxHierarchyDepth = 128;
    // Most objects and components one file may make, its nested templates included: a scene
    // or level larger than this is refused rather than left to stall its first frame.
    // (The largest shipped file, a level, has about 840 objects and 1,500 components; five
    // such levels in one scene still start at once, twenty take minutes a frame.)
    static constexpr size_t kMaxObjects = 5000;
    static constexpr size_t kMaxComponents = 15000;
    // Largest coordinate of an object's position and largest factor of its scale, in files.
    static constexpr float kMaxPosition = 100000.0f;
    static constexpr float kMaxScale = 10000.0f;

    static std::shared_ptr<const ObjectTemplate> Load(AssetDatabase& assets,
                                                      const std::string& path, const Json& document,
                                                      ObjectTemplate::Kind kind,
                                                      DataReport& report);

    void Bind(std::string_view path, RefTarget target, bool (*accepts)(const Component&),
              std::string_view typeName, LoadContext& context) override;

private:
    struct PendingFields {
        uint32_t component;
        const Json* fields;
        std::vector<JsonPath::Segment> place;
    };

    TemplateLoader(AssetDatabase& assets, LoadContext& context, ObjectTemplate& result)
        : m_assets(assets), m_context(context), m_result(result) {}

    void ReadDocument(const Json& document, ObjectTemplate::Kind kind);
    void ReadNode(const Json& node, int parent, int depth);
    void ReadNested(const Json& node, int parent);
    bool ReadOverrides(const Json& node, ObjectTemplate::Node& target);
    void ReadTransform(const Json& transform, ObjectTemplate::Node& target);
    // False, with a fault, when a component lies beyond `limit` either way.
    bool WithinLimit(const float (&values)[3], float limit, const char* what);
    void ReadComponents(const Json& components, uint32_t node);
    void ReadPendingFields();
    int FindNode(std::string_view path, std::string& why) const;
    // Reports (once) and answers true when the file has grown past its limits.
    bool TooLarge();
    // Reports types of which the file holds more than the one it may (TypeInfo::OnePerFile).
    void CheckOnePerFile();

    AssetDatabase& m_assets;
    LoadContext& m_context;
    ObjectTemplate& m_result;
    std::vector<PendingFields> m_pending;
    uint32_t m_currentComponent = 0;
    bool m_tooLarge = false;
};

}  // namespace engine
