/*
 * Checks the small helpers for text, colours, layer masks, type paths and value events, mostly by
 * comparing results with tables of expected values. The path tests describe two small structs to
 * the engine's type system and look up fields by path. The last test wires events to a component
 * by name, as scene data would, and reads back what the component recorded. Most tests need no
 * scene; the layer and event tests build one through TestWorld.
 */
#include "engine/data/Data.h"
#include "engine/physics/BoxCollider.h"
#include "game/util/ColorExtensions.h"
#include "game/util/LayerMaskExtensions.h"
#include "game/util/StringExtensions.h"
#include "game/util/TypeExtensions.h"
#include "game/util/ValueEvents.h"
#include "support/TestWorld.h"

#include <map>

namespace {

using namespace Devavuzavez::Assistance;
using engine::Color;

struct TextCase {
    const char* input;
    const char* expected;
};

// A space goes before a capital unless it is the first character or already follows a space. Runs
// of capitals are split letter by letter, so ABC becomes A B C, and a digit does not start a new
// word.
TEST(StringExtensionsTest, DisplayValueSpacesOutCapitals) {
    const TextCase cases[] = {
        {"", ""},
        {"SliderFill", "Slider Fill"},
        {"GradientBackgroundColor", "Gradient Background Color"},
        {"ABC", "A B C"},
        {"Slider Fill", "Slider Fill"},
        {"sky", "sky"},
        {"Level2Boss", "Level2 Boss"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(StringExtensions::ToDisplayValue(c.input), c.expected) << c.input;
    }
}

// The tag is put in front in brackets and cut from the end of the name if the name ends with it;
// SkyTone does not, so it stays whole. The optional number sets how many characters to cut:
// ButtonColor has 11, and cutting 6 leaves Butto.
TEST(StringExtensionsTest, TaggedDisplayValueCutsATrailingTag) {
    EXPECT_EQ(StringExtensions::ToTaggedDisplayValue("ButtonColor", "Color"), "[Color] Button");
    EXPECT_EQ(StringExtensions::ToTaggedDisplayValue("SkyTone", "Color"), "[Color] Sky Tone");
    EXPECT_EQ(StringExtensions::ToTaggedDisplayValue("ButtonColor", "Color", 6), "[Color] Butto");
    // A strip longer than the text empties it instead of failing.
    EXPECT_EQ(StringExtensions::ToTaggedDisplayValue("Color", "Color", 50), "[Color] ");
}

// The unmodified form raises the first letter of each word and touches nothing else, double spaces
// included. ToTitleCase also lowers the rest, except in words written wholly in capitals: wORLD
// becomes World, while NASA stays. An apostrophe does not begin a new word.
TEST(StringExtensionsTest, TitleCases) {
    EXPECT_EQ(StringExtensions::ToTitleCaseUnmodified("hello  wORLD of iOS"),
              "Hello  WORLD Of IOS");
    EXPECT_EQ(StringExtensions::ToTitleCaseUnmodified(""), "");
    EXPECT_EQ(StringExtensions::ToTitleCaseUnmodified(" lead"), " Lead");
    EXPECT_EQ(StringExtensions::ToTitleCase("hello wORLD NASA o'neil"), "Hello World NASA O'neil");
}

// The text is split at the separators, empty pieces are thrown away and the rest is joined.
// Separators at the ends or side by side therefore leave no trace: of the five pieces of ",a,,b,"
// only a and b remain.
TEST(StringExtensionsTest, ReplaceDropsEmptyPieces) {
    EXPECT_EQ(StringExtensions::Replace(",a,,b,", std::vector<char>{','}, "+"), "a+b");
    EXPECT_EQ(
        StringExtensions::Replace("one--two::three", std::vector<std::string>{"--", "::"}, " "),
        "one two three");
    EXPECT_EQ(StringExtensions::Replace("", std::vector<char>{','}, "+"), "");
    EXPECT_EQ(StringExtensions::Replace("a b\tc", std::vector<std::string>{""}, "_"), "a_b_c");
}

// A class name loses spaces, brackets and braces but keeps letters and digits. A file name loses
// the slash, which would otherwise split it into a folder and a file, and keeps its spaces.
TEST(StringExtensionsTest, ValidNamesDropForbiddenCharacters) {
    EXPECT_EQ(StringExtensions::ToValidClassName("My Class (Copy) [1] {x}"), "MyClassCopy1x");
    EXPECT_EQ(StringExtensions::ToValidFileName("skins/red skin"), "skinsred skin");
    EXPECT_EQ(StringExtensions::ToValidFileName(""), "");
}

// A Color is written as eight hex digits, alpha last and without a hash sign. A string goes into
// the tag exactly as given, so both hex codes and colour names work.
TEST(StringExtensionsTest, SetColorWrapsRichText) {
    EXPECT_EQ(StringExtensions::SetColor("1st", Color::Red()), "<color=FF0000FF>1st</color>");
    EXPECT_EQ(StringExtensions::SetColor("go", "#00FF00"), "<color=#00FF00>go</color>");
    EXPECT_EQ(StringExtensions::SetColor("go", "red"), "<color=red>go</color>");
}

TEST(ColorExtensionsTest, NormalBlend) {
    const Color base(0.2f, 0.4f, 0.6f, 0.5f);
    // An opaque top colour replaces the base entirely. A fully clear one does not give the base
    // back unchanged: the result is the base times 0.5, and 0.5 is also the base's alpha.
    EXPECT_EQ(ColorExtensions::NormalBlend(base, Color(1, 0, 0, 1)), Color(1, 0, 0, 1));
    EXPECT_TRUE(
        engine::Approximately(ColorExtensions::NormalBlend(base, Color(1, 1, 1, 0)), base * 0.5f));
    const std::map<int, float> map{{2, 0.5f}, {1, 0.25f}};
    // The values come out in key order, not in the order they were written: key 1 gives 0.25
    // first.
    EXPECT_EQ(ColorExtensions::ValuesToArray(map), (std::vector<float>{0.25f, 0.5f}));
}

using LayerMaskTest = TestWorld;

TEST_F(LayerMaskTest, ContainsLayersObjectsAndMasks) {
    const int32_t mask = (1 << 3) | (1 << 8);
    EXPECT_TRUE(LayerMaskExtensions::Contains(mask, 3));
    EXPECT_FALSE(LayerMaskExtensions::Contains(mask, 4));
    EXPECT_TRUE(LayerMaskExtensions::Contains(mask, 35));  // 35 mod 32
    // Layer 31 is the sign bit, so this mask is a negative number; a test such as "greater than
    // zero" on the masked value would miss it.
    EXPECT_TRUE(LayerMaskExtensions::Contains(static_cast<int32_t>(0x80000000u), 31));
    auto& object = Make("Ground");
    object.SetLayer(8);
    EXPECT_TRUE(LayerMaskExtensions::Contains(mask, object));
    struct Marker : engine::Component {};
    // A component is judged by the layer of the object it sits on.
    EXPECT_TRUE(LayerMaskExtensions::Contains(mask, object.AddComponent<Marker>()));
    object.SetLayer(9);
    EXPECT_FALSE(LayerMaskExtensions::Contains(mask, object));
    // ContainsMask takes bits where Contains takes a layer index. Giving 1 << 8 to Contains would
    // mean layer 256, which wraps to layer 0.
    EXPECT_TRUE(LayerMaskExtensions::ContainsMask(mask, 1 << 8));
    EXPECT_FALSE(LayerMaskExtensions::ContainsMask(mask, 1 << 9));
}

// These are the two path pieces that stand for a list element and not for a field. The index is
// needed: plain data may be the name of a real field.
TEST(TypeExtensionsTest, PathExceptions) {
    EXPECT_TRUE(TypeExtensions::IsException("Array"));
    EXPECT_TRUE(TypeExtensions::IsException("data[3]"));
    EXPECT_FALSE(TypeExtensions::IsException("Colors"));
    EXPECT_FALSE(TypeExtensions::IsException("data"));
}

TEST(ValueEventsTest, RaiseWithTheirValue) {
    StringEvent onText;
    std::string got;
    onText.Add([&](const std::string& text) { got = text; });
    onText.Invoke("hello");
    EXPECT_EQ(got, "hello");
    Vector3Event onMove;
    glm::vec3 moved{0};
    onMove.Add([&](glm::vec3 v) { moved = v; });
    onMove.Invoke({1, 2, 3});
    EXPECT_EQ(moved, glm::vec3(1, 2, 3));
}

struct PathWheel {
    float radius = 0.3f;
    // The names given here as strings are the ones that path pieces are matched against.
    static void Describe(engine::TypeBuilder<PathWheel>& type) {
        type.Field("radius", &PathWheel::radius);
    }
};

struct PathRider {
    PathWheel wheel;
    std::vector<PathWheel> spares;
    std::vector<int> numbers;
    static void Describe(engine::TypeBuilder<PathRider>& type) {
        type.Field("wheel", &PathRider::wheel);
        type.Field("spares", &PathRider::spares);
        type.Field("numbers", &PathRider::numbers);
    }
};

// The lookup works on type descriptions alone: no PathRider exists, so index 1 is fine although no
// list has elements. The Array and data[n] pieces are passed over, which makes spares the parent
// of spares.Array.data[1].radius. The list is also the parent of its own elements, whereas a
// top-level field such as wheel has none.
TEST(TypeExtensionsTest, ParentFieldOfAPath) {
    const engine::TypeInfo& rider = *engine::FindType<PathRider>();
    struct Case {
        const char* path;
        const char* parent;  // null: none
    } cases[] = {
        {"wheel.radius", "wheel"},
        {"wheel", nullptr},
        {"spares.Array.data[1].radius", "spares"},
        {"spares.Array.data[1]", "spares"},
        {"numbers.Array.data[0]", "numbers"},
        {"nothing.radius", nullptr},
        {"wheel.nothing.radius", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const engine::FieldInfo* field =
            TypeExtensions::GetParentObjectFieldInfoViaPath(rider, c.path);
        if (!c.parent) {
            EXPECT_EQ(field, nullptr);
        } else {
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(field->name, c.parent);
            // The pointers must match: the result is the type's own field entry, not a copy.
            EXPECT_EQ(field, rider.FindField(c.parent));
        }
    }
    // Split names give the same answer.
    EXPECT_EQ(TypeExtensions::GetParentObjectFieldInfoViaPath(
                  rider, std::vector<std::string>{"wheel", "radius"}),
              rider.FindField("wheel"));
}

// Listens to one-value events from data.
class HitLog : public engine::Component {
public:
    std::vector<std::string> hits;
    // Null is a valid value for this event and is recorded as "none".
    void Hit(engine::Collider* collider) {
        hits.push_back(collider ? collider->GetSceneObject().Name() : "none");
    }
    void Pointer(const engine::ui::PointerEventData& data) {
        hits.push_back("pointer " + std::to_string(static_cast<int>(data.position.x)));
    }
    // Reads the name straight from selectedObject, so it must be set before the event is raised.
    void Selected(const engine::ui::BaseEventData& data) {
        hits.push_back("selected " + data.selectedObject->Name());
    }
};

class ValueEventsWorld : public TestWorld {
protected:
    ValueEventsWorld() {
        // Registration has to come before the event is raised, because the calls find the
        // component and its methods by these strings.
        engine::RegisterComponent<HitLog>("HitLog", [](engine::TypeBuilder<HitLog>& t) {
            t.Method("Hit", &HitLog::Hit);
            t.Method("Pointer", &HitLog::Pointer);
            t.Method("Selected", &HitLog::Selected);
        });
    }
};

TEST_F(ValueEventsWorld, ComponentAndEventDataEventsReachListenersFromData) {
    engine::SceneObject& listener = Make("Listener");
    auto& log = listener.AddComponent<HitLog>();
    engine::SceneObject& wall = Make("Wall");
    auto& collider = wall.AddComponent<engine::BoxCollider>();
    // Builds a listener entry as data would hold it: a target object plus the names of a component
    // and a method, with no function pointer.
    const auto call = [&](const char* method) {
        engine::PersistentCall persistent;
        persistent.target = &listener;
        persistent.component = "HitLog";
        persistent.method = method;
        return persistent;
    };
    ColliderEvent onHit;
    onHit.calls.push_back(call("Hit"));
    onHit.Invoke(&collider);
    onHit.Invoke(nullptr);
    Collider2DEvent onFlatHit;
    onFlatHit.calls.push_back(call("Hit"));
    onFlatHit.Invoke(&collider);
    PointerEventDataEvent onPointer;
    onPointer.calls.push_back(call("Pointer"));
    engine::ui::PointerEventData pointer;
    pointer.position = {120.0f, 40.0f};
    onPointer.Invoke(pointer);
    BaseEventDataEvent onSelect;
    onSelect.calls.push_back(call("Selected"));
    pointer.selectedObject = &wall;
    // Pointer data is passed to an event that takes the base type; the listener still sees the
    // selected object set above.
    onSelect.Invoke(pointer);
    EXPECT_EQ(log.hits,
              (std::vector<std::string>{"Wall", "none", "Wall", "pointer 120", "selected Wall"}));
}

}  // namespace
