/*
 * Checks how an asset database treats references into a folder marked as deferred: the referrer
 * loads without the deferred file being read, and the first Get() on the reference reads it. The
 * fixture marks "later" before a test loads anything, writes small JSON files into a temporary
 * folder, and collects load-time faults in a DataReport, while faults found on first use are
 * looked for in the log. Further tests cover a missing file, references that share one asset,
 * Unload(), and a reference that outlives its database.
 */
#include "DataTestTypes.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::AssetDatabase;
using engine::DataReport;

// An assets folder where "later/" is deferred and holder.json refers into it.
class DeferredAssetTest : public TestWorld {
protected:
    // Types are registered and the folder is marked before a test body runs, so each load through
    // this database already sees "later" as deferred.
    DeferredAssetTest() {
        RegisterDataTestTypes();
        assets.DeferFolder("later");
    }

    void Write(const std::string& name, const std::string& text) { folder.Write(name, text); }

    // Must stay above the database: members are built in declaration order, and the database's
    // initializer calls folder.Path().
    TempFolder folder;
    AssetDatabase assets{folder.Path()};
    DataReport report;
};

struct DeferredCase {
    const char* name;
    const char* later;   // later/jump.json, or null for none
    bool loads;          // the reference gives the asset when used
    const char* logged;  // what the log says when it does not
};

class DeferredFileTest : public DeferredAssetTest,
                         public ::testing::WithParamInterface<DeferredCase> {};

TEST_P(DeferredFileTest, LoadsOnFirstUseAndReportsFaultsThen) {
    const DeferredCase& c = GetParam();
    Write("holder.json", R"({ "type": "AllFields", "fields": { "other": "later/jump.json" } })");
    Write("later/jump.json", c.later);

    const auto holder = assets.Load<AllFields>("holder.json", report);
    ASSERT_TRUE(holder) << report.ToString();
    // The one loaded asset is holder.json itself.
    EXPECT_EQ(assets.LoadedCount(), 1u) << "the deferred file was read with its referrer";
    EXPECT_EQ(holder->other.Path(), "later/jump.json");

    // This first Get() triggers the read, after Load has already returned its report, so faults in
    // the deferred file can only surface in the log.
    const OtherSettings* other = holder->other.Get();
    if (c.loads) {
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(other->jump, 7.5f);
        // Held by its reference's stand-in, not by the database.
        EXPECT_EQ(assets.LoadedCount(), 1u);
    } else {
        EXPECT_EQ(other, nullptr);
        // After the failed read the reference itself tests false, not only the pointer it gave.
        EXPECT_FALSE(holder->other);
        EXPECT_TRUE(log.Contains("later/jump.json")) << "the log names the file";
        EXPECT_TRUE(log.Contains(c.logged));
    }
}

// The bad files fail at different stages: Malformed breaks off before its closing braces,
// WrongValue parses but puts a string into a number field, and WrongType is an AllFields asset
// behind a reference to OtherSettings. The case name becomes part of the test's name, where
// googletest takes only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, DeferredFileTest,
    ::testing::Values(
        DeferredCase{"Good", R"({ "type": "OtherSettings", "fields": { "jump": 7.5 } })", true, ""},
        DeferredCase{"WrongValue", R"({ "type": "OtherSettings", "fields": { "jump": "far" } })",
                     false, "/fields/jump"},
        DeferredCase{"Malformed", R"({ "type": "OtherSettings", )", false, "malformed JSON"},
        DeferredCase{"WrongType", R"({ "type": "AllFields", "fields": {} })", false,
                     "expected a OtherSettings asset"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeferredAssetTest, AMissingFileIsReportedWithItsReferrer) {
    Write("holder.json", R"({ "type": "AllFields", "fields": { "other": "later/none.json" } })");

    // Reading is put off, but the check that the file exists is not: a deferred path without a
    // file fails the load of its referrer.
    EXPECT_FALSE(assets.Load<AllFields>("holder.json", report));
    EXPECT_NE(report.ToString().find("not found"), std::string::npos) << report.ToString();
}

// A name too long for the string's own small buffer: the report still names the file exactly.
TEST_F(DeferredAssetTest, AMissingFileWithALongNameIsNamedInTheReport) {
    const std::string name = "later/a-level-template-with-a-long-name.json";
    Write("holder.json", R"({ "type": "AllFields", "fields": { "other": ")" + name + R"(" } })");

    EXPECT_FALSE(assets.Load<AllFields>("holder.json", report));
    EXPECT_NE(report.ToString().find("file '" + name + "' not found"), std::string::npos)
        << report.ToString();
}

TEST_F(DeferredAssetTest, ReferencesToOneFileAreTheSameAssetBeforeAndAfterLoading) {
    Write("a.json", R"({ "type": "AllFields", "fields": { "other": "later/jump.json" } })");
    Write("b.json", R"({ "type": "AllFields", "fields": { "other": "later/jump.json" } })");
    Write("later/jump.json", R"({ "type": "OtherSettings", "fields": { "jump": 1 } })");

    const auto a = assets.Load<AllFields>("a.json", report);
    const auto b = assets.Load<AllFields>("b.json", report);
    ASSERT_TRUE(a && b) << report.ToString();
    // Neither reference has been used yet, so equality has to hold while the file is still unread.
    EXPECT_TRUE(a->other == b->other);
    const engine::AssetRef<OtherSettings> copy = a->other;  // copied before anything loads
    EXPECT_EQ(copy.Get(), b->other.Get());
    // Without this check, two null pointers would satisfy the comparison above.
    EXPECT_NE(copy.Get(), nullptr);
    EXPECT_TRUE(a->other == b->other);
}

// A level's template is let go of once the level is built: every copy of the reference reads
// the file again when next used, and whoever still holds the old one keeps it whole.
TEST_F(DeferredAssetTest, AnUnloadedFileIsReadAgainWhenNextUsed) {
    Write("holder.json", R"({ "type": "AllFields", "fields": { "other": "later/jump.json" } })");
    Write("later/jump.json", R"({ "type": "OtherSettings", "fields": { "jump": 1 } })");
    const auto holder = assets.Load<AllFields>("holder.json", report);
    ASSERT_TRUE(holder) << report.ToString();
    const engine::AssetRef<OtherSettings> copy = holder->other;
    // Shared() reads the file and gives a share in its ownership, so this object has to outlast
    // the Unload() below with jump still 1.
    const std::shared_ptr<const OtherSettings> held = copy.Shared();
    ASSERT_NE(held, nullptr);

    Write("later/jump.json", R"({ "type": "OtherSettings", "fields": { "jump": 2 } })");
    EXPECT_EQ(holder->other->jump, 1.0f) << "read once until let go of";
    // Unload() goes through the copy, yet the next use through holder->other has to see the new
    // file, so the loaded state is common to both references.
    copy.Unload();
    ASSERT_NE(holder->other.Get(), nullptr);
    EXPECT_EQ(holder->other->jump, 2.0f);
    EXPECT_EQ(copy.Get(), holder->other.Get());
    EXPECT_EQ(held->jump, 1.0f);
}

// A file that failed is not read (nor reported) again for being let go of.
TEST_F(DeferredAssetTest, AFailedFileStaysFailedAfterUnload) {
    Write("holder.json", R"({ "type": "AllFields", "fields": { "other": "later/jump.json" } })");
    Write("later/jump.json", R"({ "type": "OtherSettings", )");
    const auto holder = assets.Load<AllFields>("holder.json", report);
    ASSERT_TRUE(holder) << report.ToString();
    EXPECT_EQ(holder->other.Get(), nullptr);
    EXPECT_EQ(log.Count("later/jump.json"), 1u);
    holder->other.Unload();
    // The file is sound now, so a second read would give an asset with jump 2; the null below
    // shows that no such read took place.
    Write("later/jump.json", R"({ "type": "OtherSettings", "fields": { "jump": 2 } })");
    EXPECT_EQ(holder->other.Get(), nullptr);
    EXPECT_EQ(log.Count("later/jump.json"), 1u) << "reported once";
}

TEST_F(DeferredAssetTest, AReferenceUsedAfterItsDatabaseIsGoneIsEmpty) {
    // Declared outside the block so that it outlives the database, and not used inside it, so its
    // first Get() comes when the database is already destroyed.
    engine::AssetRef<OtherSettings> kept;
    {
        AssetDatabase gone{folder.Path()};
        gone.DeferFolder("later");
        Write("holder.json",
              R"({ "type": "AllFields", "fields": { "other": "later/jump.json" } })");
        Write("later/jump.json", R"({ "type": "OtherSettings", "fields": { "jump": 1 } })");
        const auto holder = gone.Load<AllFields>("holder.json", report);
        ASSERT_TRUE(holder) << report.ToString();
        kept = holder->other;
    }
    EXPECT_EQ(kept.Get(), nullptr);
    EXPECT_TRUE(log.Contains("later/jump.json"));
}

}  // namespace
