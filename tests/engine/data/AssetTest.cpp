/*
 * Checks how typed assets travel between JSON and objects: reading files and text, sharing loaded
 * assets, saving them again and refusing faulty input. The types have to be registered before a
 * load, since a document names its type and the loader fills the fields by their names. Loaded
 * files are handed out through one database, so two loads of a path, or a reference from another
 * asset, give the same object. Faults do not throw; the load yields an empty result and the report
 * names the file, the place inside it as a slash-separated path, and the reason.
 */
#include "DataTestTypes.h"
#include "engine/math/Euler.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include <string>

namespace {

using engine::AssetDatabase;
using engine::DataReport;

class AssetTest : public TestWorld {
protected:
    AssetTest() { RegisterDataTestTypes(); }

    // Each test gets its own database, so no asset loaded by one test is still held in another.
    AssetDatabase assets{kGoodAssets};
    // Adds up over a test: faults from an earlier load stay in it, so a check that wants none
    // needs a fresh report.
    DataReport report;
};

bool SameRotation(const glm::quat& a, const glm::quat& b) {
    // A quaternion and its negative are the same rotation, hence the absolute value. The limit
    // lets through a difference of about half a degree (2 * acos(0.99999) is 0.0089 rad).
    return std::abs(glm::dot(a, b)) > 0.99999f;
}

// Every field of two AllFields, compared the way a caller sees them.
void ExpectSameFields(const AllFields& a, const AllFields& b) {
    EXPECT_EQ(a.enabled, b.enabled);
    EXPECT_EQ(a.count, b.count);
    EXPECT_EQ(a.small, b.small);
    EXPECT_EQ(a.big, b.big);
    EXPECT_EQ(a.speed, b.speed);
    EXPECT_EQ(a.precise, b.precise);
    EXPECT_EQ(a.title, b.title);
    EXPECT_EQ(a.mood, b.mood);
    EXPECT_EQ(a.moodNumber, b.moodNumber);
    EXPECT_EQ(a.size, b.size);
    EXPECT_EQ(a.offset, b.offset);
    EXPECT_EQ(a.plain, b.plain);
    // Only turn and tint get a tolerance; every other number must compare exactly equal.
    EXPECT_TRUE(SameRotation(a.turn, b.turn));
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a.tint, b.tint, 1e-6f)));
    EXPECT_EQ(a.sky, b.sky);
    EXPECT_EQ(a.ease, b.ease);
    EXPECT_EQ(a.laps, b.laps);
    EXPECT_EQ(a.flags, b.flags);
    EXPECT_EQ(a.tunings, b.tunings);
    EXPECT_EQ(a.main, b.main);
    // The address is compared, so both objects must take the reference from the same database.
    EXPECT_EQ(a.other.Get(), b.other.Get());
    EXPECT_EQ(a.other.Path(), b.other.Path());
    EXPECT_EQ(a.sprite, b.sprite);
    EXPECT_EQ(a.palette, b.palette);
    EXPECT_EQ(a.grid, b.grid);
}

TEST_F(AssetTest, ReadsEveryFieldKindFromAFile) {
    const auto all = assets.Load<AllFields>("settings/all.json", report);
    ASSERT_TRUE(all) << report.ToString();
    EXPECT_FALSE(all->enabled);
    EXPECT_EQ(all->count, -4);
    EXPECT_EQ(all->small, 200);
    EXPECT_EQ(all->big, 9007199254740993LL);  // beyond a double's exact integers
    EXPECT_EQ(all->speed, 12.25f);
    EXPECT_EQ(all->precise, 0.1);
    EXPECT_EQ(all->title, "Grand Prix \u2713");
    EXPECT_EQ(all->mood, Mood::Sleepy);
    EXPECT_EQ(all->moodNumber, Mood::Sleepy);
    EXPECT_EQ(all->size, glm::vec2(3, 4));
    EXPECT_EQ(all->offset, glm::vec3(0.5f, -1, 2));
    EXPECT_EQ(all->plain, glm::vec4(1, 2, 3, 4));
    EXPECT_TRUE(SameRotation(all->turn, engine::EulerToQuat({10, 20, 30})));
    EXPECT_TRUE(
        glm::all(glm::epsilonEqual(all->tint, glm::vec4(1, 128 / 255.0f, 0, 64 / 255.0f), 1e-6f)));
    ASSERT_EQ(all->sky.colors.size(), 2u);
    EXPECT_EQ(all->sky.colors[0], std::make_pair(0.0f, glm::vec3(0, 0, 1)));
    EXPECT_EQ(all->sky.colors[1], std::make_pair(1.0f, glm::vec3(1, 1, 0)));
    EXPECT_EQ(all->sky.alphas[1], std::make_pair(0.5f, 0.25f));
    EXPECT_TRUE(all->sky.fixed);
    ASSERT_EQ(all->ease.keys.size(), 2u);
    EXPECT_EQ(all->ease.keys[0], glm::vec4(0, 0, 0, 0));
    EXPECT_EQ(all->ease.keys[1], glm::vec4(1, 2, 0.5f, -1));
    EXPECT_EQ(all->laps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(all->flags, (std::vector<bool>{true, false, true}));
    // Fields a list element leaves out take the record's defaults.
    EXPECT_EQ(all->tunings, (std::vector<Tuning>{{2.0f, "none"}, {1.0f, "second"}}));
    EXPECT_EQ(all->main, (Tuning{0.75f, "main"}));
    EXPECT_EQ(all->sprite.path, "sprites/dot.png");
    EXPECT_EQ(all->palette, (std::vector<glm::vec4>{glm::vec4(1), glm::vec4(0, 0.5f, 1, 1)}));
    EXPECT_EQ(all->grid, (std::vector<std::vector<float>>{{1, 2}, {}, {3}}));
}

TEST_F(AssetTest, AReferenceToABaseTypeTakesADerivedAsset) {
    const auto all = assets.Load<AllFields>("settings/all.json", report);
    ASSERT_TRUE(all) << report.ToString();
    ASSERT_TRUE(all->other);
    EXPECT_EQ(all->other->jump, 6.0f);
    // The field is typed as OtherSettings, but the object is made from the type its own file
    // names, so the cast down finds extra.
    const auto* derived = dynamic_cast<const DerivedSettings*>(all->other.Get());
    ASSERT_NE(derived, nullptr);
    EXPECT_EQ(derived->extra, 9);
    EXPECT_EQ(all->other.Path(), "settings/derived.json");
}

TEST_F(AssetTest, FieldsLeftOutKeepTheirDefaults) {
    // LoadText parses the given string under this path, so the test needs no such file on disk.
    const engine::LoadedFile file = assets.LoadText(
        "settings/partial.json", R"({"type": "AllFields", "fields": {"count": 5}})", report);
    ASSERT_TRUE(file) << report.ToString();
    // The cast is unchecked: it holds because the text names AllFields. The object belongs to
    // file, which must stay in scope while partial is used.
    const auto& partial = *static_cast<const AllFields*>(file.asset.get());
    AllFields fresh;
    fresh.count = 5;
    ExpectSameFields(partial, fresh);
}

TEST_F(AssetTest, AnAssetIsLoadedOnceAndShared) {
    const auto first = assets.Load<OtherSettings>("settings/derived.json", report);
    const auto second = assets.Load<DerivedSettings>("settings/derived.json", report);
    const auto all = assets.Load<AllFields>("settings/all.json", report);
    ASSERT_TRUE(first && second && all) << report.ToString();
    EXPECT_EQ(first.Get(), static_cast<const OtherSettings*>(second.Get()));
    EXPECT_EQ(all->other.Get(), first.Get());
}

TEST_F(AssetTest, AskingForTheWrongTypeFails) {
    EXPECT_FALSE(assets.Load<DerivedSettings>("settings/other.json", report));
    EXPECT_TRUE(report.Contains(
        "settings/other.json: /type: expected a DerivedSettings asset, found OtherSettings"))
        << report.ToString();
}

TEST_F(AssetTest, SaveThenLoadKeepsEveryField) {
    const auto original = assets.Load<AllFields>("settings/all.json", report);
    ASSERT_TRUE(original) << report.ToString();
    const engine::Json saved = engine::ToAssetDocument(*original);
    // Loaded through the same database, so that the reference in other resolves to the object
    // original already holds.
    const engine::LoadedFile reloaded =
        assets.LoadText("settings/saved.json", saved.dump(2), report);
    ASSERT_TRUE(reloaded) << report.ToString() << saved.dump(2);
    const auto& copy = *static_cast<const AllFields*>(reloaded.asset.get());
    ExpectSameFields(*original, copy);
    // Saving the copy writes the same document again.
    EXPECT_EQ(engine::ToAssetDocument(copy), saved);
}

TEST_F(AssetTest, SavedFilesAreReadable) {
    AllFields fields;
    fields.speed = 0.1f;
    fields.turn = engine::EulerToQuat({0, 30, 0});
    const engine::Json json = engine::ToJson(fields);
    // Widened to a double, 0.1f would print as 0.10000000149011612; the saved text has to be the
    // short form.
    EXPECT_EQ(json["speed"].dump(), "0.1");
    // A rotation is saved as Euler angles in degrees, not as four quaternion parts.
    EXPECT_EQ(json["turn"].dump(), "[0.0,30.0,0.0]");
    // An enum can be saved by name or by number, depending on the field.
    EXPECT_EQ(json["mood"], "Calm");
    EXPECT_EQ(json["moodNumber"], 1);
    EXPECT_EQ(json["tint"].dump(), R"({"r":1.0,"g":1.0,"b":1.0,"a":1.0})");
    EXPECT_TRUE(json["other"].is_null());
    // Members come in declaration order.
    EXPECT_EQ(json.begin().key(), "enabled");
}

TEST_F(AssetTest, TextRoundTripOfAnAssetsFields) {
    AllFields fields;
    fields.title = "Skin 3";
    fields.palette = {glm::vec4(0.25f, 0.5f, 0.75f, 1.0f)};
    fields.tunings = {{3.0f, "x"}};
    const std::string text = engine::ToJsonText(fields);
    AllFields copy;
    ASSERT_TRUE(engine::FromJsonText(copy, text, report, "json", &assets)) << report.ToString();
    ExpectSameFields(fields, copy);
}

TEST_F(AssetTest, AFaultyJsonLeavesTheObjectAsItWas) {
    AllFields fields;
    fields.count = 8;
    // The count is valid and comes before the faulty title, so a loader writing straight into the
    // object would leave 1 there.
    EXPECT_FALSE(
        engine::FromJsonText(fields, R"({"count": 1, "title": 5})", report, "skin", &assets));
    EXPECT_EQ(fields.count, 8);
    EXPECT_EQ(fields.title, "race");
    EXPECT_TRUE(report.Contains("skin: /title: expected a string")) << report.ToString();
    EXPECT_FALSE(engine::FromJsonText(fields, "{\"count\": ", report, "skin", &assets));
    EXPECT_TRUE(report.Contains("skin: /: malformed JSON")) << report.ToString();
    // Found by fuzzing: a number too large for a double is a fault, not an exception.
    EXPECT_FALSE(engine::FromJsonText(fields, R"({"count": 1e400})", report, "skin", &assets));
    EXPECT_TRUE(report.Contains("skin: /: malformed JSON: number overflow parsing '1e400'"))
        << report.ToString();
}

TEST_F(AssetTest, ColoursAreReadInEveryForm) {
    struct Case {
        const char* json;
        glm::vec4 expected;
    };
    // Where a form leaves alpha out it comes out as 1. Hex digits count in either case, and 80
    // stands for 128 of 255.
    const Case cases[] = {
        {R"("#FF0000")", {1, 0, 0, 1}},
        {R"("#ff000080")", {1, 0, 0, 128 / 255.0f}},
        {"[0, 1, 0]", {0, 1, 0, 1}},
        {"[0, 1, 0, 0.5]", {0, 1, 0, 0.5f}},
        {R"({"r": 0, "g": 0, "b": 1})", {0, 0, 1, 1}},
        {R"({"r": 0, "g": 0, "b": 1, "a": 0})", {0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        AllFields fields;
        ASSERT_TRUE(engine::FromJsonText(fields, std::string(R"({"tint": )") + c.json + "}", report,
                                         "json", &assets))
            << c.json << "\n"
            << report.ToString();
        EXPECT_TRUE(glm::all(glm::epsilonEqual(fields.tint, c.expected, 1e-6f))) << c.json;
    }
    for (const char* bad :
         {R"("#FF00")", R"("red")", "[1, 0]", R"({"r": 1, "x": 0})", "[1, 0, 0, 1, 1]"}) {
        AllFields fields;
        EXPECT_FALSE(engine::FromJsonText(fields, std::string(R"({"tint": )") + bad + "}", report,
                                          "json", &assets))
            << bad;
    }
}

// Each kind of fault, in a two-line file, names the file and the place.
struct BrokenCase {
    const char* file;
    // Expected report text after the broken assets folder. It starts with the file at fault, which
    // can be another than the one loaded: missing-file.json also yields a fault for nothing.json.
    const char* fault;
};

class BrokenFileTest : public ::testing::TestWithParam<BrokenCase> {
protected:
    BrokenFileTest() {
        RegisterDataTestTypes();
        // The faults are expected here, so they are kept off the console. The switch is static and
        // would stay off for later tests, so the destructor turns it on again.
        engine::Log::SetConsoleEnabled(false);
    }
    ~BrokenFileTest() override { engine::Log::SetConsoleEnabled(true); }
};

TEST_P(BrokenFileTest, IsRefusedWithFileAndPlace) {
    AssetDatabase assets(kBrokenAssets);
    DataReport report;
    // No type is asked for, as the files hold templates as well as assets; the refusal comes from
    // the content.
    EXPECT_FALSE(assets.Load(GetParam().file, report));
    const std::string expected = std::string(kBrokenAssets) + "/" + GetParam().fault;
    EXPECT_TRUE(report.Contains(expected)) << "expected: " << expected << "\ngot:\n"
                                           << report.ToString();
}

INSTANTIATE_TEST_SUITE_P(
    EveryFault, BrokenFileTest,
    ::testing::Values(
        BrokenCase{"malformed.json",
                   "malformed.json: /: malformed JSON: parse error at line 2, column 25"},
        BrokenCase{"unknown-type.json", "unknown-type.json: /type: unknown type 'NoSuchSettings'"},
        BrokenCase{"unknown-field.json",
                   "unknown-field.json: /fields/jupm: unknown field 'jupm' of OtherSettings"},
        BrokenCase{"wrong-type.json", "wrong-type.json: /fields/jump: expected a number"},
        BrokenCase{"unknown-enum.json",
                   "unknown-enum.json: /fields/mood: unknown Mood value \"Happy\""},
        BrokenCase{"out-of-range.json",
                   "out-of-range.json: /fields/small: 300 is out of range (0 to 255)"},
        BrokenCase{"bad-colour.json", "bad-colour.json: /fields/tint: expected a colour"},
        BrokenCase{"bad-reference.json",
                   "bad-reference.json: /root/components/0/fields/target: no object 'Missing' in "
                   "this template"},
        BrokenCase{"missing-component.json",
                   "missing-component.json: /root/components/0/fields/partner: 'B' has no Probe "
                   "component"},
        BrokenCase{
            "unknown-component.json",
            "unknown-component.json: /root/components/0/type: unknown component type \"Rocket\""},
        BrokenCase{"leaves-assets.json",
                   "leaves-assets.json: /fields/other: '../good/settings/other.json' leaves the "
                   "assets folder"},
        BrokenCase{"absolute-path.json",
                   "absolute-path.json: /fields/sprite: '/etc/passwd' is an absolute path"},
        BrokenCase{"missing-file.json",
                   "missing-file.json: /fields/other: 'nothing.json' could not be loaded"},
        BrokenCase{"missing-file.json", "nothing.json: /: file not found"},
        BrokenCase{"wrong-asset-type.json",
                   "wrong-asset-type.json: /fields/other: 'ok-all.json': expected a OtherSettings "
                   "asset, found AllFields"},
        BrokenCase{"cycle-a.json",
                   "cycle-b.json: /: files refer to each other in a loop: cycle-a.json -> "
                   "cycle-b.json -> cycle-a.json"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) {
        // GoogleTest takes only letters, digits and underscores in a test name and wants each name
        // once. The extension is cut off, dashes become underscores, and the index tells apart
        // cases with the same file: missing-file.json gives missing_file_12 and missing_file_13.
        std::string name = info.param.file;
        name = name.substr(0, name.find('.'));
        for (char& c : name) {
            c = c == '-' ? '_' : c;
        }
        return name + "_" + std::to_string(info.index);
    });

TEST_F(AssetTest, PathsThatLeaveTheAssetsFolderAreRefused) {
    struct Case {
        const char* path;
        bool accepted;
    };
    // Some refused paths, such as the one with a leading dot or the double slash, would lead to a
    // file inside the folder; they are turned down for their spelling. An empty path and one
    // ending in a slash name no file.
    const Case cases[] = {
        {"settings/other.json", true},
        {"../good/settings/other.json", false},
        {"settings/../settings/other.json", false},
        {"/etc/passwd", false},
        {"./settings/other.json", false},
        {"settings//other.json", false},
        {"settings\\other.json", false},
        {"C:/settings/other.json", false},
        {"", false},
        {"settings/", false},
    };
    for (const Case& c : cases) {
        std::string normalized;
        std::string error;
        EXPECT_EQ(assets.Normalize(c.path, normalized, error), c.accepted)
            << c.path << ": " << error;
    }
}

TEST_F(AssetTest, SymbolicLinksOutOfTheFolderAreRefused) {
    TempFolder temp;
    // The two files differ in jump, so the value read tells which one was opened.
    temp.Write("assets/settings/other.json", R"({"type": "OtherSettings", "fields": {"jump": 1}})");
    temp.Write("outside/secret.json", R"({"type": "OtherSettings", "fields": {"jump": 2}})");
    namespace fs = std::filesystem;
    // A relative link counts from the folder it lies in: from assets/settings, two steps up reach
    // the temporary root and its outside folder.
    fs::create_symlink("../../outside/secret.json", temp.Path() / "assets/settings/link.json");
    // Here the link is a folder in the middle of the path, so checking only the last part would
    // miss it.
    fs::create_directory_symlink("../outside", temp.Path() / "assets/elsewhere");
    fs::create_symlink("other.json", temp.Path() / "assets/settings/alias.json");
    AssetDatabase linked(temp.Path() / "assets");

    EXPECT_FALSE(linked.Load<OtherSettings>("settings/link.json", report));
    EXPECT_FALSE(linked.Load<OtherSettings>("elsewhere/secret.json", report));
    EXPECT_TRUE(
        report.Contains("'settings/link.json' leaves the assets folder through a symbolic link"))
        << report.ToString();
    // A link that stays inside is an ordinary file.
    const auto alias = linked.Load<OtherSettings>("settings/alias.json", report);
    ASSERT_TRUE(alias);
    EXPECT_EQ(alias->jump, 1.0f);
}

TEST_F(AssetTest, AFileWithAFaultIsNotLoadedAtAllAndSaysSoEachTime) {
    AssetDatabase broken(kBrokenAssets);
    EXPECT_FALSE(broken.Load<OtherSettings>("wrong-type.json", report));
    // The second load must add as many faults as the first, so a failure is not remembered and
    // then passed over in silence: with 1 fault, the count goes from 1 to 2.
    const size_t first = report.Count();
    EXPECT_FALSE(broken.Load<OtherSettings>("wrong-type.json", report));
    EXPECT_EQ(report.Count(), 2 * first);
    EXPECT_EQ(broken.LoadedCount(), 0u);
}

// Inputs that once could trip a loader; none may crash, each must be refused or read.
TEST_F(AssetTest, OddInputsNeverCrash) {
    // Opened but never closed; a parser calling itself for each level could run out of stack.
    std::string deep(100000, '[');
    // Balanced, but grid takes only two levels of lists, so the third list stands where a number
    // belongs.
    std::string deepFields = R"({"type": "AllFields", "fields": {"grid": )" +
                             std::string(200, '[') + std::string(200, ']') + "}}";
    std::string deepTemplate = R"({"type": "Template", "root": )";
    // Each turn opens an object and a list, 600 levels in all, and the second loop closes them in
    // the same pairs.
    for (int i = 0; i < 300; ++i) {
        deepTemplate += R"({"name": "n", "children": [)";
    }
    deepTemplate += "{}";
    for (int i = 0; i < 300; ++i) {
        deepTemplate += "]}";
    }
    deepTemplate += "}";
    const std::string inputs[] = {
        "",
        "null",
        "[]",
        deep,
        deepFields,
        deepTemplate,
        R"({"type": 5})",
        R"({"type": "AllFields", "fields": []})",
        R"({"type": "AllFields", "fields": {"count": 1e400}})",
        R"({"type": "AllFields", "fields": {"big": 18446744073709551615}})",
        R"({"type": "AllFields", "fields": {"title": "\ud800"}})",
        "{\"type\": \"AllFields\", \"fields\": {\"title\": \"\xff\xfe\"}}",
        R"({"type": "AllFields", "fields": {"other": "settings/all.json"}})",
        R"({"type": "AllFields", "fields": {"other": "settings/../../x"}})",
        R"({"type": "Probe"})",
        R"({"type": "Template", "root": {"name": "A", "components": [{"type": "Probe", "fields": {"target": "."}}, {"type": "Probe", "fields": {"crowd": [".", "", "/", "A//B"]}}]}})",
        R"({"type": "Template", "root": {"template": "settings/other.json"}})",
        R"({"type": "Template", "root": {"template": "templates/rider.json", "children": []}})",
        R"({"type": "Scene", "buildIndex": -1, "roots": [{"name": "x"}]})",
        R"({"type": "Scene", "buildIndex": 2, "roots": [{"template": "scenes/game.json"}]})",
    };
    for (const std::string& input : inputs) {
        // A fresh report for each input, since Ok() must speak for this one alone.
        DataReport faults;
        const engine::LoadedFile file = assets.LoadText("fuzz.json", input, faults);
        // An input may be read or refused, but the result and the report have to agree: a refusal
        // without a fault fails the test, and so does an asset returned along with one.
        EXPECT_EQ(static_cast<bool>(file), faults.Ok()) << input.substr(0, 80) << "\n"
                                                        << faults.ToString();
    }
}

}  // namespace

namespace {

// A deep but well-formed document is refused before anything walks it, with its place.
TEST_F(AssetTest, NestingDeeperThanTheLimitIsRefusedWithItsPlace) {
    struct Case {
        int depth;
        bool refused;
    };
    for (const Case c : {Case{engine::kMaxJsonDepth, false}, Case{engine::kMaxJsonDepth + 1, true},
                         Case{100000, true}}) {
        const std::string text = "{\"type\": \"AllFields\", \"fields\": {\"title\": \"[[[\"},\n" +
                                 std::string("\"deep\": ") + std::string(c.depth - 1, '[') +
                                 std::string(c.depth - 1, ']') + "}";
        DataReport faults;
        assets.LoadText("deep.json", text, faults);
        // The key with its colon and space fills 8 columns, so the nth bracket stands in column 8
        // + n and opens level n + 1. The first level over the limit is therefore opened in column
        // 8 + kMaxJsonDepth; a limit of 3 would give column 11.
        const std::string expected =
            "deep.json: /: malformed JSON: lists and objects nested deeper than " +
            std::to_string(engine::kMaxJsonDepth) + " levels at line 2, column " +
            std::to_string(8 + engine::kMaxJsonDepth);
        SCOPED_TRACE(c.depth);
        EXPECT_EQ(faults.Contains(expected), c.refused) << faults.ToString();
        // Searches for the bare words too, so a document within the limit cannot pass by reporting
        // the depth fault at another place.
        EXPECT_EQ(faults.ToString().find("nested deeper") != std::string::npos, c.refused);
    }
}

}  // namespace
