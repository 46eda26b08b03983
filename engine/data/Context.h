#pragma once
#include "engine/data/DataError.h"
#include "engine/data/Json.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class AssetDatabase;
class Component;
class EngineObject;
class SceneObject;

// Where a loader or saver is inside a document, for messages ("/root/children/0/name"), and
// which reflected field or list element that is, for references found on the way.
class JsonPath {
public:
    struct Segment {
        std::string_view key;  // empty for an array index
        size_t index = 0;
        bool isIndex = false;
        bool isStep = false;  // a reflected field or list element (see RefStep)
    };

    void PushKey(std::string_view key) { m_segments.push_back({key, 0, false, false}); }
    void PushIndex(size_t index) { m_segments.push_back({{}, index, true, false}); }
    void PushField(std::string_view name, size_t fieldIndex) {
        m_segments.push_back({name, fieldIndex, false, true});
    }
    void PushElement(size_t index) { m_segments.push_back({{}, index, true, true}); }
    void Pop() { m_segments.pop_back(); }
    size_t Depth() const { return m_segments.size(); }
    const std::vector<Segment>& Segments() const { return m_segments; }
    void Restore(std::vector<Segment> segments) { m_segments = std::move(segments); }

    // A JSON pointer ("" for the whole document).
    std::string ToString() const;

private:
    std::vector<Segment> m_segments;
};

// One step from a component down to a value inside it: a field of the record at hand (by its
// index in the type's field list) or an element of the list at hand.
struct RefStep {
    uint32_t index = 0;
    bool element = false;
};

// What a reference field points at.
enum class RefTarget { Object, Transform, Component };

// A template being loaded answers the references its components make by path.
class ObjectResolver {
public:
    virtual ~ObjectResolver() = default;
    // Resolves `path` and records that the field at the context's current place points there.
    // `accepts` tells a component of the wanted type; `typeName` is for messages.
    virtual void Bind(std::string_view path, RefTarget target, bool (*accepts)(const Component&),
                      std::string_view typeName, class LoadContext& context) = 0;
};

// A tree being saved names its objects by path.
class ObjectNamer {
public:
    virtual ~ObjectNamer() = default;
    // The path of `object` inside the saved tree; false (with the reason) when there is none.
    virtual bool PathOf(const SceneObject& object, std::string& path, std::string& why) const = 0;
};

// Shared by loading and saving: the file, the place in it and the report that takes faults.
class DataContext {
public:
    DataContext(std::string file, DataReport& report)
        : m_file(std::move(file)), m_report(&report) {}

    void Error(std::string message);
    const std::string& File() const { return m_file; }
    DataReport& Report() const { return *m_report; }
    JsonPath& Path() { return m_path; }
    size_t ErrorCount() const { return m_errors; }

private:
    std::string m_file;
    DataReport* m_report;
    JsonPath m_path;
    size_t m_errors = 0;
};

class LoadContext : public DataContext {
public:
    // Deepest nesting of lists and records a value may have.
    static constexpr int kMaxDepth = 64;

    LoadContext(std::string file, DataReport& report, AssetDatabase* assets,
                ObjectResolver* objects = nullptr)
        : DataContext(std::move(file), report), m_assets(assets), m_objects(objects) {}

    AssetDatabase* Assets() const { return m_assets; }
    ObjectResolver* Objects() const { return m_objects; }
    void SetObjects(ObjectResolver* objects) { m_objects = objects; }

    // Guards against values nested deeper than kMaxDepth; false means "stop here".
    bool Enter();
    void Leave() { --m_depth; }

private:
    AssetDatabase* m_assets;
    ObjectResolver* m_objects;
    int m_depth = 0;
};

class SaveContext : public DataContext {
public:
    SaveContext(std::string file, DataReport& report, const ObjectNamer* objects = nullptr)
        : DataContext(std::move(file), report), m_objects(objects) {}

    const ObjectNamer* Objects() const { return m_objects; }

private:
    const ObjectNamer* m_objects;
};

// Originals and their copies while a tree is cloned; references to originals move to copies.
class CloneContext {
public:
    void Reserve(size_t count) { m_copies.reserve(count); }
    void Add(const EngineObject& original, EngineObject& copy) { m_copies[&original] = &copy; }
    EngineObject* CopyOf(const EngineObject* original) const {
        auto found = m_copies.find(original);
        return found == m_copies.end() ? nullptr : found->second;
    }

private:
    std::unordered_map<const EngineObject*, EngineObject*> m_copies;
};

}  // namespace engine
