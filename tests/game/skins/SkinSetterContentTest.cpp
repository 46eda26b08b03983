// Every skin setter in the shipped scenes and level templates names a tag the tag manager
// lists with the kind its field reads: a misspelt tag would show transparent black.
#include "engine/data/Data.h"
#include "game/skins/SkinTag.h"
#include "game/skins/SkinsData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using Devavuzavez::Core::SkinsTagManager;
using Devavuzavez::Core::SkinsTagsContainer;
using Devavuzavez::Core::SkinTag;

// One tag reference found in a document. The file and field are kept so that a failure can point
// at the place to mend, and the field also decides which container the tag is looked up in.
struct Use {
    std::string file;
    std::string field;
    std::string tag;
};

// Every tag field ("...Type") of every module of every SkinSetter in a document.
void CollectUses(const engine::Json& node, const std::string& file, std::vector<Use>& uses) {
    if (node.is_array()) {
        for (const engine::Json& item : node) {
            CollectUses(item, file, uses);
        }
        return;
    }
    if (!node.is_object()) {
        return;
    }
    // A match does not end the walk: the loop further down still visits this node's children, so
    // setters on nested objects are found too.
    if (node.value("type", "") == "SkinSetter" && node.contains("fields")) {
        for (const auto& [module, fields] : node["fields"].items()) {
            for (const auto& [field, value] : fields.items()) {
                // The length test keeps size() - 4 from wrapping around on short names.
                // skinChangeType has the same suffix but holds a blend mode, not a tag.
                if (field.size() > 4 && field.compare(field.size() - 4, 4, "Type") == 0 &&
                    field != "skinChangeType") {
                    // A tag is written either as a bare name or as an object with a "name" member;
                    // both are reduced to the name.
                    uses.push_back({file, field,
                                    value.is_string() ? value.get<std::string>()
                                                      : value.value("name", std::string())});
                }
            }
        }
    }
    for (const auto& [key, child] : node.items()) {
        CollectUses(child, file, uses);
    }
}

// Searching for "radient" matches both gradientType and skyGradientType. A field that names
// neither a gradient nor a sprite is taken to read a colour.
const SkinsTagsContainer& ContainerFor(const SkinsTagManager& tags, const std::string& field) {
    const bool gradient = field.find("radient") != std::string::npos;
    const bool sprite = field.find("sprite") != std::string::npos;
    return gradient ? tags.gradientSkinTagsContainer
                    : (sprite ? tags.spriteSkinTagsContainer : tags.colorSkinTagsContainer);
}

TEST(SkinSetterContentTest, EverySetterNamesATagOfTheKindItsFieldReads) {
    Devavuzavez::Core::RegisterSkinTypes();
    engine::AssetDatabase assets("assets");
    engine::DataReport report;
    engine::AssetRef<SkinsTagManager> tags =
        assets.Load<SkinsTagManager>("skins/tags.json", report);
    ASSERT_TRUE(tags) << report.ToString();

    std::vector<std::string> files = assets.ListFiles("levels");
    files.push_back("scenes/game.json");
    std::vector<Use> uses;
    for (const std::string& file : files) {
        std::ifstream stream("assets/" + file);
        ASSERT_TRUE(stream) << file;
        CollectUses(engine::Json::parse(stream), file, uses);
    }
    // Without this check, a walk that collected nothing would let the loop below pass without
    // testing a single tag.
    ASSERT_FALSE(uses.empty());
    for (const Use& use : uses) {
        const SkinsTagsContainer& container = ContainerFor(*tags, use.field);
        // The kind stays Undefined because a document may give only a name. The container searched
        // makes the kind check: a colour's name in a gradient field is looked up among the
        // gradients.
        const SkinTag tag(use.tag, SkinTag::SkinTagType::Undefined);
        // Index 0 is the reserved not-set tag: naming it sets nothing.
        EXPECT_GT(container.FindIndex(tag), 0)
            << use.file << ": " << use.field << " names '" << use.tag << "'";
    }
}

}  // namespace
