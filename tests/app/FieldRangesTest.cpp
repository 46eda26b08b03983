// Every number a component or asset file gives the game has a declared range, both ends: a
// value read from a changed file can then be refused where it stands instead of allocating,
// looping or moving without bound later.
#include "engine/data/TypeInfo.h"
#include "game/GameTypes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Numbers whose every value is sound, with why.
const std::set<std::string> kAnyValue = {
    "BotBehaviour.ignoreLayer",     // a bit mask of layers: each of the 32 bits may be set
    "PlayerBehaviour.ignoreLayer",  // the same mask
    "SkinTag.id",                   // a name as a number, only compared for equality
};

bool IsNumber(engine::ValueKind kind) {
    switch (kind) {
        case engine::ValueKind::Int:
        case engine::ValueKind::Float:
        case engine::ValueKind::Double:
        case engine::ValueKind::Vec2:
        case engine::ValueKind::Vec3:
        case engine::ValueKind::Vec4:
            return true;
        default:
            return false;
    }
}

// The numeric fields of `type` and of the records it holds (directly or in lists) that lack
// one end of their range, as "Type.field (value type, the end it has)".
void Unbounded(const engine::TypeInfo& type, std::set<std::string>& walked,
               std::vector<std::string>& out) {
    if (!walked.insert(type.Name()).second) {
        return;
    }
    for (const engine::FieldInfo& field : type.Fields()) {
        const engine::ValueType* value = field.type;
        while (value->kind == engine::ValueKind::List && value->element) {
            value = value->element;
        }
        if (IsNumber(value->kind) && !(field.meta.min && field.meta.max) &&
            !kAnyValue.contains(type.Name() + "." + field.name)) {
            out.push_back(type.Name() + "." + field.name + " (" + value->name +
                          (field.meta.min   ? ", minimum only)"
                           : field.meta.max ? ", maximum only)"
                                            : ")"));
        }
        if (value->kind == engine::ValueKind::Record && value->record) {
            if (const engine::TypeInfo* record = value->record()) {
                Unbounded(*record, walked, out);
            }
        }
    }
}

TEST(FieldRangesTest, EveryNumberOfAComponentOrAssetHasARange) {
    RegisterGameTypes();
    std::set<std::string> walked;
    std::vector<std::string> unbounded;
    for (const engine::TypeInfo* type : engine::TypeRegistry::Global().Types()) {
        if (type->Kind() == engine::TypeKind::Component ||
            type->Kind() == engine::TypeKind::Asset) {
            Unbounded(*type, walked, unbounded);
        }
    }
    std::string list;
    for (const std::string& name : unbounded) {
        list += "\n  " + name;
    }
    EXPECT_TRUE(unbounded.empty())
        << unbounded.size() << " numeric fields without a range:" << list;
}

}  // namespace
