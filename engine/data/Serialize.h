#pragma once
#include "engine/core/Errors.h"
#include "engine/data/DataError.h"
#include "engine/data/Json.h"
#include "engine/data/TypeBuilder.h"

#include <string>
#include <string_view>

namespace engine {

class AssetDatabase;

// The reflected fields of one object as a JSON object, and back. Reading overwrites the
// fields that the JSON names and keeps the others; when anything in it is wrong the object
// is left exactly as it was. Asset references and file paths resolve through `assets`
// (AssetDatabase::Main() when null).
Json FieldsToJson(const TypeInfo& type, const void* object, DataReport* report = nullptr);
bool FieldsFromJson(const TypeInfo& type, void* object, const Json& fields, DataReport& report,
                    std::string_view source = "json", AssetDatabase* assets = nullptr);
// {"type": <registered name>, "fields": {...}}: what an asset file holds.
Json AssetDocument(const TypeInfo& type, const void* object, DataReport* report = nullptr);

namespace detail {
template <class T>
const TypeInfo& RequireType() {
    const TypeInfo* type = FindType<T>();
    if (!type) {
        throw Argument(std::string("type ") + typeid(T).name() +
                       " has no description of its fields");
    }
    return *type;
}
}  // namespace detail

template <class T>
Json ToJson(const T& object, DataReport* report = nullptr) {
    return FieldsToJson(detail::RequireType<T>(), &object, report);
}

template <class T>
bool FromJson(T& object, const Json& fields, DataReport& report, std::string_view source = "json",
              AssetDatabase* assets = nullptr) {
    return FieldsFromJson(detail::RequireType<T>(), &object, fields, report, source, assets);
}

template <class T>
std::string ToJsonText(const T& object, int indent = -1) {
    return ToJson(object).dump(indent, ' ', false, Json::error_handler_t::replace);
}

// Malformed text is reported like a malformed file.
bool ParseJsonText(std::string_view text, Json& out, DataReport& report, std::string_view source);

template <class T>
bool FromJsonText(T& object, std::string_view text, DataReport& report,
                  std::string_view source = "json", AssetDatabase* assets = nullptr) {
    Json fields;
    return ParseJsonText(text, fields, report, source) &&
           FromJson(object, fields, report, source, assets);
}

template <class T>
Json ToAssetDocument(const T& object, DataReport* report = nullptr) {
    return AssetDocument(detail::RequireType<T>(), &object, report);
}

}  // namespace engine
