/*
 * Tests how types are described, registered and looked up: the fields a type lists, the
 * annotations kept on them, default values, base classes, and the names that registration refuses.
 * The fixture registers the shared types, while the small structs between the tests belong to
 * single tests and are looked up by class or registered there. Some tests also read JSON into an
 * object, to see that the description drives the loading.
 */
#include "DataTestTypes.h"

#include <gtest/gtest.h>

namespace {

using engine::FieldMeta;
using engine::TypeRegistry;

class ReflectionTest : public ::testing::Test {
protected:
    // Runs again for each test in the process, so repeated registration has to be harmless.
    ReflectionTest() { RegisterDataTestTypes(); }
};

TEST_F(ReflectionTest, RegisteredTypesAreFoundByNameAndByClass) {
    const engine::TypeInfo* all = TypeRegistry::Global().Find("AllFields");
    ASSERT_NE(all, nullptr);
    // Compares pointers: looking up by name and by class must lead to one and the same TypeInfo.
    EXPECT_EQ(all, TypeRegistry::Global().Find(typeid(AllFields)));
    EXPECT_EQ(all->Kind(), engine::TypeKind::Asset);
    EXPECT_EQ(TypeRegistry::Global().Find("Probe")->Kind(), engine::TypeKind::Component);
    // The first and last names show that fields keep the order in which Describe listed them.
    EXPECT_EQ(all->Fields().front().name, "enabled");
    EXPECT_EQ(all->Fields().back().name, "grid");
}

TEST_F(ReflectionTest, InspectorAnnotationsAreKeptOnTheFields) {
    const engine::TypeInfo& all = *TypeRegistry::Global().Find("AllFields");
    const FieldMeta& count = all.FindField("count")->meta;
    // Both bounds are optional, so the test stops here if one is absent, before the lines below
    // dereference them.
    ASSERT_TRUE(count.min && count.max);
    EXPECT_TRUE(count.range);
    EXPECT_TRUE(count.min->isInteger);
    EXPECT_EQ(count.max->value, 10.0);
    EXPECT_EQ(count.header, "Numbers");
    const FieldMeta& speed = all.FindField("speed")->meta;
    // The bound was given as 0.0f on a float field, so it is not marked as an integer. Min on its
    // own leaves the maximum unset.
    EXPECT_FALSE(speed.min->isInteger);
    EXPECT_FALSE(speed.max);
    EXPECT_EQ(speed.tooltip, "units per second");
    EXPECT_TRUE(all.FindField("grid")->meta.hideInInspector);
    EXPECT_TRUE(all.FindField("laps")->meta.reorderableList);
}

struct Annotated {
    int limit = 0;
    float level = 0;
    std::string note;
    static void Describe(engine::TypeBuilder<Annotated>& type) {
        // The limit 5 reads back as 5.0, so isInteger is what marks it as a whole number; for 5.0f
        // on level the flag is false.
        type.Field("limit", &Annotated::limit).Max(5).Immutable();
        type.Field("level", &Annotated::level)
            .Max(5.0f)
            .HideInInspectorIf("limit")
            .Attribute("unit", "m");
        type.Field("note", &Annotated::note)
            .HelpBox("careful", FieldMeta::HelpBoxType::Error)
            .Debug(FieldMeta::DebugType::Visible, 2)
            .Expose(FieldMeta::ExposeMode::Native);
    }
};

TEST_F(ReflectionTest, AnnotationDataMatchesWhatWasGiven) {
    // Nothing registers a name for Annotated: its Describe member is enough for a lookup by class.
    // Look in MathFieldsTest has no such member and has to be registered first.
    const engine::TypeInfo& annotated = *engine::FindType<Annotated>();
    const FieldMeta& limit = annotated.FindField("limit")->meta;
    EXPECT_TRUE(limit.max->isInteger);
    EXPECT_EQ(limit.max->value, 5.0);
    EXPECT_TRUE(limit.immutable);
    const FieldMeta& level = annotated.FindField("level")->meta;
    EXPECT_FALSE(level.max->isInteger);
    EXPECT_EQ(level.hideIf, "limit");
    EXPECT_EQ(level.extra["unit"], "m");
    const FieldMeta& note = annotated.FindField("note")->meta;
    // Compares the characters; EXPECT_EQ on two C strings would compare their addresses. The label
    // follows from the box type: Error gives "!" and None gives "?".
    EXPECT_STREQ(note.helpBox->Label(), "!");
    const FieldMeta::HelpBox plain{"", FieldMeta::HelpBoxType::None, false};
    EXPECT_STREQ(plain.Label(), "?");
    EXPECT_EQ(note.debug->depth, 2);
    EXPECT_EQ(*note.expose, FieldMeta::ExposeMode::Native);
}

struct DrawMainCases {
    int plain = 0, limited = 0, limitedDrawn = 0, hidden = 0, debugged = 0, exposed = 0,
        exposedBare = 0, helped = 0;
    // One field for each case keeps the effects of the annotations on drawMain apart.
    static void Describe(engine::TypeBuilder<DrawMainCases>& type) {
        using D = DrawMainCases;
        type.Field("plain", &D::plain);
        type.Field("limited", &D::limited).Range(0, 3);
        type.Field("limitedDrawn", &D::limitedDrawn).Max(3).DrawMain();
        type.Field("hidden", &D::hidden).HideInInspectorIf("plain");
        type.Field("debugged", &D::debugged).Debug(FieldMeta::DebugType::Full, 1);
        type.Field("exposed", &D::exposed).Expose(FieldMeta::ExposeMode::Custom);
        // The second argument overrides what Expose does by default: exposed ends with drawMain
        // true, exposedBare with false.
        type.Field("exposedBare", &D::exposedBare).Expose(FieldMeta::ExposeMode::Custom, false);
        type.Field("helped", &D::helped).HelpBox("why", FieldMeta::HelpBoxType::Info);
    }
};

TEST_F(ReflectionTest, DrawMainFollowsEachAnnotationsOwnDefault) {
    const engine::TypeInfo& type = *engine::FindType<DrawMainCases>();
    // Limits and help boxes leave drawMain off, while a hide condition, Debug and Expose turn it
    // on. A new annotation needs a field above and a row here.
    const std::pair<const char*, bool> expected[] = {
        {"plain", false},   {"limited", false}, {"limitedDrawn", true}, {"hidden", true},
        {"debugged", true}, {"exposed", true},  {"exposedBare", false}, {"helped", false},
    };
    for (const auto& [name, drawMain] : expected) {
        EXPECT_EQ(type.FindField(name)->meta.drawMain, drawMain) << name;
    }
}

TEST_F(ReflectionTest, DefaultsAreWhatANewObjectHolds) {
    // The values come from the member initialisers of AllFields, so count = 3 there is 3 here.
    const engine::Json defaults = TypeRegistry::Global().Find("AllFields")->Defaults();
    EXPECT_EQ(defaults["count"], 3);
    EXPECT_EQ(defaults["speed"], 25.0);
    // An enum default appears under its registered name, since mood is not marked AsNumber.
    EXPECT_EQ(defaults["mood"], "Calm");
    EXPECT_EQ(defaults["size"], engine::Json::parse("[1.0, 2.0]"));
    // A reference that names no asset comes out as null.
    EXPECT_TRUE(defaults["other"].is_null());
}

TEST_F(ReflectionTest, ABaseClassLendsItsFieldsAndAcceptsDerivedObjects) {
    const engine::TypeInfo& derived = *TypeRegistry::Global().Find("DerivedSettings");
    ASSERT_EQ(derived.Fields().size(), 2u);
    EXPECT_EQ(derived.Fields()[0].name, "jump");
    EXPECT_TRUE(derived.IsA(typeid(OtherSettings)));
    DerivedSettings object;
    object.jump = 8.0f;
    // The inherited field is written along with the derived object, and 8 differs from the default
    // of 3, so the value comes from this object.
    EXPECT_EQ(engine::ToJson(object)["jump"], 8.0);
}

// Like a settings base class that adds no fields of its own and is never described.
struct SettingsBase {
    // Makes the class polymorphic, which the dynamic_cast in the test below needs in order to
    // compile.
    virtual ~SettingsBase() = default;
};
struct SpeedSettings : SettingsBase {
    float top = 25.0f;
    static void Describe(engine::TypeBuilder<SpeedSettings>& type) {
        // SettingsBase has no description and so adds no fields. Naming it still records the
        // relation that lets a reference to SettingsBase accept this type.
        type.Base<SettingsBase>();
        type.Field("top", &SpeedSettings::top);
    }
};
struct SettingsHolder {
    engine::AssetRef<SettingsBase> root;
    static void Describe(engine::TypeBuilder<SettingsHolder>& type) {
        type.Field("root", &SettingsHolder::root);
    }
};

TEST_F(ReflectionTest, AReferenceToAnUndescribedBaseTakesADerivedAsset) {
    // The file below names its type as "SpeedSettings", so that name must be registered before the
    // file is read.
    engine::RegisterAsset<SpeedSettings>("SpeedSettings");
    TempFolder temp;
    temp.Write("speed.json", R"({"type": "SpeedSettings", "fields": {"top": 30}})");
    // Declared after temp, so it is destroyed before the folder is removed.
    engine::AssetDatabase assets(temp.Path());
    SettingsHolder holder;
    engine::DataReport report;
    // The reference is only a path in the JSON; the database passed last finds speed.json in the
    // temporary folder and loads it.
    ASSERT_TRUE(engine::FromJsonText(holder, R"({"root": "speed.json"})", report, "json", &assets))
        << report.ToString();
    // Get returns a pointer to the base, and the cast gives null unless the loaded object really
    // is a SpeedSettings. The file's 30 differs from the default 25, so the value must have been
    // read.
    const auto* speed = dynamic_cast<const SpeedSettings*>(holder.root.Get());
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->top, 30.0f);
}

// A type whose class cannot carry a Describe member registers with a function instead.
struct Plain {
    float a = 1.0f;
    std::vector<Plain> nested;  // a record may hold a list of itself
};

TEST_F(ReflectionTest, ATypeCanBeDescribedByAFunction) {
    engine::RegisterAsset<Plain>("Plain", [](engine::TypeBuilder<Plain>& type) {
        type.Field("a", &Plain::a);
        type.Field("nested", &Plain::nested);
    });
    Plain plain;
    engine::DataReport report;
    engine::AssetDatabase assets(kGoodAssets);
    ASSERT_TRUE(engine::FromJsonText(plain, R"({"a": 2, "nested": [{"a": 3, "nested": [{}]}]})",
                                     report, "json", &assets))
        << report.ToString();
    EXPECT_EQ(plain.a, 2.0f);
    // Stops the test if the list came out wrong, since indexing an empty vector below would be
    // undefined behaviour.
    ASSERT_EQ(plain.nested.size(), 1u);
    EXPECT_EQ(plain.nested[0].a, 3.0f);
    // The innermost object is {}, and a field left out of the JSON keeps its default, here 1.
    EXPECT_EQ(plain.nested[0].nested[0].a, 1.0f);
}

TEST_F(ReflectionTest, NamesAreChecked) {
    struct Stray {
        int x = 0;
        static void Describe(engine::TypeBuilder<Stray>& type) { type.Field("x", &Stray::x); }
    };
    // The name already belongs to another class, so Stray may not take it.
    EXPECT_THROW(engine::RegisterAsset<Stray>("AllFields"), engine::Argument);
    // This name is refused as well, although RegisterDataTestTypes gives it to no type.
    EXPECT_THROW(engine::RegisterAsset<Stray>("Template"), engine::Argument);
    // The same class under its own name may come again, which the fixtures depend on; the next
    // line shows that a second name for it is refused.
    EXPECT_NO_THROW(engine::RegisterAsset<AllFields>("AllFields"));
    EXPECT_THROW(engine::RegisterAsset<AllFields>("Renamed"), engine::Argument);
    struct Twice {
        int x = 0;
    };
    // The type name is not the problem here: the second field called x must make the registration
    // throw.
    EXPECT_THROW(engine::RegisterRecord<Twice>("Twice",
                                               [](engine::TypeBuilder<Twice>& type) {
                                                   type.Field("x", &Twice::x);
                                                   type.Field("x", &Twice::x);
                                               }),
                 engine::Argument);
}

}  // namespace
