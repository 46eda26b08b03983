// The selector and positioner adapters named in scene data, as asset files.
#include "engine/data/Data.h"
#include "game/GameTypes.h"
#include "game/generation/DefaultGenerator.h"
#include "game/generation/LevelProvider.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using namespace Devavuzavez::Core;

// Kinds of adapter a game could add: each chooses or places in a way the shipped one does not,
// so that a test sees which adapter ran.
class LastLevelAlways final : public LevelSelectorAdapter {
public:
    // Ignores the level number and gives the last template of the list taken in Initialize, or an
    // empty SceneTemplate while that list is empty. The call is counted in both cases.
    SceneTemplate Select(int) override {
        ++calls;
        return levels.empty() ? SceneTemplate{} : levels.back();
    }
    // The base runs first, then the provider's list is copied into this object. Before this call
    // Select has nothing to give, and levels added to the provider afterwards are not seen here.
    void Initialize(LevelProvider& provider) override {
        LevelSelectorAdapter::Initialize(provider);
        levels = provider.Levels();
    }
    // Returns a new object of the same kind with an empty list, which the copy fills in its own
    // Initialize. Copying as the same kind is required: a provider throws when the copy is of
    // another kind.
    std::shared_ptr<LevelSelectorAdapter> Copy() const override {
        return std::make_shared<LastLevelAlways>();
    }
    // Static because the provider works with a copy of the loaded asset, so a count kept per
    // object would sit on an object the test did not make.
    static inline int calls = 0;
    std::vector<SceneTemplate> levels;
};
// Inherits its placing from DefaultPositionerAdapter and adds only a note of the generator it was
// initialised for, so position checks made with it still hold for the shipped behaviour.
class CountedPositioner final : public DefaultPositionerAdapter {
public:
    void Initialize(DefaultGenerator& generator) override {
        DefaultPositionerAdapter::Initialize(generator);
        initialisedFor = &generator;
    }
    std::shared_ptr<DefaultPositionerAdapter> Copy() const override {
        return std::make_shared<CountedPositioner>();
    }
    // Kept only to compare addresses; nothing here reads through it. Null means that no Initialize
    // has run since the fixture was built.
    static inline DefaultGenerator* initialisedFor = nullptr;
};
// One that forgets to copy itself as its own kind.
class ForgetfulSelector final : public LevelSelectorAdapter {};

class AdaptersFromDataTest : public TestWorld {
protected:
    // GoogleTest builds a new fixture for each test, so the registrations are repeated each time.
    // The game's own types go in first, then the kinds that name them as their base.
    AdaptersFromDataTest() {
        RegisterGameTypes();
        // The word template is needed because type is a generic lambda's parameter: without it the
        // < after Base would be read as less-than.
        engine::RegisterAsset<LastLevelAlways>(
            "LastLevelAlways", [](auto& type) { type.template Base<LevelSelectorAdapter>(); });
        engine::RegisterAsset<CountedPositioner>("CountedPositioner", [](auto& type) {
            type.template Base<DefaultPositionerAdapter>();
        });
        engine::RegisterAsset<ForgetfulSelector>(
            "ForgetfulSelector", [](auto& type) { type.template Base<LevelSelectorAdapter>(); });
        // Statics outlive the fixture, so values left by an earlier test in the same process have
        // to be cleared.
        LastLevelAlways::calls = 0;
        CountedPositioner::initialisedFor = nullptr;
        Write("level_selector.json", R"({ "type": "LevelSelectorAdapter" })");
        Write("positioner.json", R"({ "type": "DefaultPositionerAdapter" })");
        // A piece 10 units long: its beginning at its root, its ending 10 ahead.
        Write("piece.json", R"({ "type": "Template", "root": { "name": "Piece", "children": [
            { "name": "Beginning" },
            { "name": "Ending", "transform": { "position": [0, 0, 10] } } ] } })");
    }
    // Opening truncates, so writing a name again replaces that file. The temporary stream closes
    // at the end of the statement, which puts the text on disk before a Load that follows.
    void Write(const std::string& file, const std::string& text) {
        std::ofstream(folder / file) << text;
    }
    // A failed load is recorded with the report's text but does not end the test, so callers check
    // the result with ASSERT_TRUE before they dereference it.
    std::shared_ptr<const engine::ObjectTemplate> Load(const std::string& file) {
        auto loaded = assets.LoadTemplate(file, report);
        EXPECT_TRUE(loaded) << report.ToString();
        return loaded;
    }

    // Declared before assets, whose initialiser reads folder.Path(). Members are destroyed in
    // reverse, so the folder also outlives the database.
    TempFolder folder;
    engine::AssetDatabase assets{folder.Path()};
    engine::DataReport report;
};

TEST_F(AdaptersFromDataTest, ALevelProviderUsesItsOwnCopyOfTheSelectorAdapterSetInData) {
    Write("provider.json", R"({ "type": "Template", "root": { "name": "Levels", "components": [
        { "type": "LevelProvider", "fields": {
          "levels": ["piece.json"], "selector": "level_selector.json" } } ] } })");
    auto providerTemplate = Load("provider.json");
    ASSERT_TRUE(providerTemplate);
    auto* first = engine::Instantiate(*providerTemplate).GetComponent<LevelProvider>();
    auto* second = engine::Instantiate(*providerTemplate).GetComponent<LevelProvider>();
    first->Initialize();
    second->Initialize();
    ASSERT_NE(first->GetSelector(), nullptr);
    // Both providers come from one template naming one selector file, so different pointers show
    // that each Initialize made its own copy.
    EXPECT_NE(first->GetSelector(), second->GetSelector());
    EXPECT_EQ(first->Provide(1).Path(), "piece.json");
    EXPECT_EQ(first->Provide(3).Path(), "piece.json");
}

TEST_F(AdaptersFromDataTest, TheSelectorNamedInDataIsTheOneTheProviderCalls) {
    Write("piece_b.json", R"({ "type": "Template", "root": { "name": "B" } })");
    Write("last.json", R"({ "type": "LastLevelAlways" })");
    Write("provider.json", R"({ "type": "Template", "root": { "name": "Levels", "components": [
        { "type": "LevelProvider", "fields": {
          "levels": ["piece.json", "piece_b.json"], "selector": "last.json" } } ] } })");
    auto providerTemplate = Load("provider.json");
    ASSERT_TRUE(providerTemplate);
    auto* provider = engine::Instantiate(*providerTemplate).GetComponent<LevelProvider>();
    provider->Initialize();
    // The shipped rotation plays the list in order first: level 1 would be piece.json.
    for (int level : {1, 2, 3}) {
        EXPECT_EQ(provider->Provide(level).Path(), "piece_b.json") << level;
    }
    // Three Provide calls make exactly three Select calls; one made during Initialize would bring
    // the count to 4.
    EXPECT_EQ(LastLevelAlways::calls, 3);
    EXPECT_NE(dynamic_cast<LastLevelAlways*>(provider->GetSelector()), nullptr);
}

TEST_F(AdaptersFromDataTest, ASelectorKindThatDoesNotCopyItselfStopsTheProviderWithItsFile) {
    Write("forgetful.json", R"({ "type": "ForgetfulSelector" })");
    Write("provider.json", R"({ "type": "Template", "root": { "name": "Levels", "components": [
        { "type": "LevelProvider", "fields": {
          "levels": ["piece.json"], "selector": "forgetful.json" } } ] } })");
    auto providerTemplate = Load("provider.json");
    ASSERT_TRUE(providerTemplate);
    auto* provider = engine::Instantiate(*providerTemplate).GetComponent<LevelProvider>();
    // Loading succeeds, and the wrong kind shows only when Initialize copies the selector. The
    // exception is caught by hand because its message must name the asset file.
    try {
        provider->Initialize();
        ADD_FAILURE() << "a forgetful selector kind was taken";
    } catch (const engine::InvalidCast& error) {
        EXPECT_NE(std::string(error.what()).find("forgetful.json"), std::string::npos)
            << error.what();
    }
}

TEST_F(AdaptersFromDataTest, AnAssetOfAnotherTypeIsReportedWithItsFileAndField) {
    Write("provider.json", R"({ "type": "Template", "root": { "name": "Levels", "components": [
        { "type": "LevelProvider", "fields": { "selector": "positioner.json" } } ] } })");
    // Called directly, since the Load helper would record a failure for the null result that is
    // expected here.
    EXPECT_FALSE(assets.LoadTemplate("provider.json", report));
    const std::string text = report.ToString();
    EXPECT_NE(text.find("provider.json"), std::string::npos) << text;
    EXPECT_NE(text.find("selector"), std::string::npos) << text;
}

TEST_F(AdaptersFromDataTest, ADefaultGeneratorPlacesThroughThePositionerAdapterSetInData) {
    // Replaces the fixture's file of the same name before anything has loaded it.
    Write("positioner.json", R"({ "type": "CountedPositioner" })");
    Write("generator.json", R"({ "type": "Template", "root": { "name": "Chain",
        "transform": { "position": [0, 0, 5] },
        "components": [
          { "type": "DefaultCollector" },
          { "type": "DefaultGenerator", "fields": {
            "collector": ".", "positionerAdapter": "positioner.json" } } ] } })");
    auto generatorTemplate = Load("generator.json");
    ASSERT_TRUE(generatorTemplate);
    auto* generator = engine::Instantiate(*generatorTemplate).GetComponent<DefaultGenerator>();
    generator->Initialize();
    EXPECT_EQ(CountedPositioner::initialisedFor, generator) << "the kind named in data";
    const SceneTemplate entity = assets.Load<engine::ObjectTemplate>("piece.json", report);
    ASSERT_TRUE(entity) << report.ToString();
    engine::SceneObject* a = generator->Generate(entity);
    engine::SceneObject* b = generator->Generate(entity);
    ASSERT_TRUE(a && b);
    // The first starts at the generator, the second where the first ends.
    EXPECT_FLOAT_EQ(a->GetTransform().Position().z, 5.0f);
    // The generator stands at z 5 and a piece is 10 long: the first covers 5 to 15, the second 15
    // to 25, and EndPoint gives that last 25.
    EXPECT_FLOAT_EQ(b->GetTransform().Position().z, 15.0f);
    EXPECT_FLOAT_EQ(generator->EndPoint().Position().z, 25.0f);
}

}  // namespace
