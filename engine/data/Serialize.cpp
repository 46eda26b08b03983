/*
 * Moves an object's described fields to and from JSON through its TypeInfo, with reads staged in a
 * scratch object that is copied back only when no error was counted.
 */
#include "engine/data/Serialize.h"

#include "engine/data/AssetDatabase.h"

namespace engine {

Json FieldsToJson(const TypeInfo& type, const void* object, DataReport* report) {
    // The context needs a report even when the caller gave none; problems then land here and are
    // dropped.
    DataReport ignored;
    SaveContext context(type.Name(), report ? *report : ignored);
    Json out;
    type.WriteFields(object, out, context);
    return out;
}

bool FieldsFromJson(const TypeInfo& type, void* object, const Json& fields, DataReport& report,
                    std::string_view source, AssetDatabase* assets) {
    LoadContext context(std::string(source), report, assets ? assets : &AssetDatabase::Main());
    std::shared_ptr<void> scratch = type.Create();
    // A type that is abstract or lacks a default constructor gets no factory from
    // PrepareFactories, and without a scratch object a partial read could not be discarded.
    if (!scratch) {
        context.Error(type.Name() + " cannot be created, so it cannot be read safely");
        return false;
    }
    // Read into a copy first: a fault half-way must not leave the object half-overwritten.
    type.CopyFields(scratch.get(), object);
    type.ReadFields(scratch.get(), fields, context);
    if (context.ErrorCount() > 0) {
        return false;
    }
    type.CopyFields(object, scratch.get());
    return true;
}

Json AssetDocument(const TypeInfo& type, const void* object, DataReport* report) {
    Json document = Json::object();
    document["type"] = type.Name();
    document["fields"] = FieldsToJson(type, object, report);
    return document;
}

bool ParseJsonText(std::string_view text, Json& out, DataReport& report, std::string_view source) {
    std::string error;
    if (!ParseJson(text, out, error)) {
        report.Add(std::string(source), "", "malformed JSON: " + error);
        return false;
    }
    return true;
}

}  // namespace engine
