// Events whose listeners are set in data: methods registered by name, called on the copy's
// own objects, before the listeners added in code.
#include "engine/data/Data.h"
#include "engine/data/SceneEvent.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Counts only lines at Error level, so a test can ask for exactly one error, or none, whatever
// else was logged.
size_t Errors(const engine::LogCapture& log) {
    size_t errors = 0;
    for (const engine::LogLine& line : log.Lines()) {
        errors += line.level == engine::LogLevel::Error ? 1 : 0;
    }
    return errors;
}

// One journal shared by every bell, in the order they were called. The static outlives each
// fixture, so it has to be cleared before a test compares the whole list.
std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}

class Bell : public engine::Component {
public:
    std::string tone = "ding";
    void Ring() { Heard().push_back(tone); }
    // The entry joins tone and number, as in "ding x2", so it shows both which bell was called and
    // which value arrived.
    void Hear(int count) { Heard().push_back(tone + " x" + std::to_string(count)); }
    void Spell(const std::string& word) { Heard().push_back(tone + " " + word); }
};

// Adds nothing of its own, so a call made on it can only reach an inherited method.
class LoudBell : public Bell {};

class Ringer : public engine::Component {
public:
    engine::SceneEvent<int> OnRing;
    engine::SceneEvent<const std::string&> OnWord;
};

// Runs in the fixture's constructor, so the same names are registered again for each test.
void RegisterEventTestTypes() {
    engine::RegisterComponent<Bell>("Bell", [](engine::TypeBuilder<Bell>& t) {
        t.Field("tone", &Bell::tone);
        // The three forms of Button() give no argument, a height and a label.
        // MethodsAndTheirButtonsAreListedForTools reads these methods by index, so their order
        // here matters.
        t.Method("Ring", &Bell::Ring).Button();
        t.Method("Hear", &Bell::Hear).Button(32.0f);
        t.Method("Spell", &Bell::Spell).Button("Say it");
    });
    // Base<Bell>() is what lets a template set "tone" on a LoudBell and call Bell's methods on it.
    engine::RegisterComponent<LoudBell>("LoudBell",
                                        [](engine::TypeBuilder<LoudBell>& t) { t.Base<Bell>(); });
    engine::RegisterComponent<Ringer>("Ringer", [](engine::TypeBuilder<Ringer>& t) {
        t.Field("OnRing", &Ringer::OnRing);
        t.Field("OnWord", &Ringer::OnWord);
    });
}

class SceneEventTest : public TestWorld {
protected:
    SceneEventTest() {
        RegisterEventTestTypes();
        Heard().clear();
    }

    // A template whose root rings the bells of its children through the given calls.
    std::shared_ptr<const engine::ObjectTemplate> Load(const std::string& calls,
                                                       const std::string& wordCalls = "[]") {
        // The stream is a temporary that ends with this statement, which flushes and closes the
        // file before the database below reads it.
        std::ofstream(folder / "ringer.json") << R"({ "type": "Template", "root": {
            "name": "Ringer",
            "components": [ { "type": "Ringer", "fields": {
                "OnRing": { "calls": )" << calls
                                              << R"( },
                "OnWord": { "calls": )" << wordCalls
                                              << R"( } } } ],
            "children": [
              { "name": "High", "components": [ { "type": "Bell", "fields": { "tone": "ding" } } ] },
              { "name": "Low", "components": [ { "type": "LoudBell", "fields": { "tone": "dong" } } ] }
            ] } })";
        // The database ends with this function while the template is used afterwards, so the
        // returned shared pointer has to be enough to keep the template alive.
        engine::AssetDatabase assets(folder.Path());
        auto loaded = assets.LoadTemplate("ringer.json", report);
        EXPECT_TRUE(loaded) << report.ToString();
        return loaded;
    }

    TempFolder folder;
    engine::DataReport report;
};

TEST_F(SceneEventTest, DataListenersRunInOrderOnTheCopysOwnObjectsBeforeCodeListeners) {
    auto ringer = Load(R"([
        { "target": "High", "component": "Bell", "method": "Hear" },
        { "target": "Low", "component": "LoudBell", "method": "Ring" },
        { "target": "Low", "component": "Bell", "method": "Hear" } ])");
    ASSERT_TRUE(ringer);
    engine::SceneObject& first = engine::Instantiate(*ringer);
    engine::SceneObject& second = engine::Instantiate(*ringer);
    // Only the second copy's bell is retuned, so a call that crossed between the copies would show
    // up as "ting" in the first list or "ding" in the second.
    second.GetTransform().Find("High")->GetSceneObject().GetComponent<Bell>()->tone = "ting";
    auto& event = first.GetComponent<Ringer>()->OnRing;
    event.Add([](int) { Heard().push_back("code"); });
    // Hear gets the 2, while Ring takes no parameter and can still listen to an event that carries
    // an int.
    event.Invoke(2);
    // A base type's name finds the derived component; the second copy's bell stays silent.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"ding x2", "dong", "dong x2", "code"}));
    Heard().clear();
    second.GetComponent<Ringer>()->OnRing.Invoke(1);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"ting x1", "dong", "dong x1"}));
}

TEST_F(SceneEventTest, ValuesPassedByReferenceReachTheMethod) {
    auto ringer = Load("[]", R"([{ "target": "High", "component": "Bell", "method": "Spell" }])");
    ASSERT_TRUE(ringer);
    engine::SceneObject& copy = engine::Instantiate(*ringer);
    copy.GetComponent<Ringer>()->OnWord.Invoke("hello");
    EXPECT_EQ(Heard(), (std::vector<std::string>{"ding hello"}));
}

// Calls in a file that cannot be made, and what is said about them: a call the file's types
// allow but the scene cannot serve is logged when the event is raised; one naming no known type
// or method refuses the file when it loads.
struct BadCall {
    const char* what;
    // Splits the table between two tests: rows with false are raised on a built copy, rows with
    // true have to fail in LoadTemplate.
    bool refusedOnLoad;
    const char* call;
    const char* message;
};
// High carries a plain Bell, so asking it for a LoudBell finds nothing: a base name finds a
// derived component, but not the other way round. Spell is a known method, but it takes a string
// where OnRing passes an int.
constexpr BadCall kBadCalls[] = {
    {"other values", false, R"({ "target": "High", "component": "Bell", "method": "Spell" })",
     "takes other values"},
    {"missing component", false,
     R"({ "target": "High", "component": "LoudBell", "method": "Ring" })", "has no such component"},
    {"unknown method", true, R"({ "target": "High", "component": "Bell", "method": "Ding" })",
     "Bell has no method 'Ding'"},
    {"unknown type", true, R"({ "target": "High", "component": "Gong", "method": "Ring" })",
     "'Gong' is no component type"},
};

TEST_F(SceneEventTest, CallsThatCannotBeMadeAreLoggedOnceAndSkipped) {
    for (const BadCall& c : kBadCalls) {
        if (c.refusedOnLoad) {
            continue;
        }
        SCOPED_TRACE(c.what);
        Heard().clear();
        log.Clear();
        // A good call to Low follows the bad one, so "dong" in the journal shows that the rest of
        // the list still runs.
        auto ringer = Load(std::string("[") + c.call +
                           R"(, { "target": "Low", "component": "Bell", "method": "Ring" }])");
        ASSERT_TRUE(ringer);
        engine::SceneObject& copy = engine::Instantiate(*ringer);
        auto& event = copy.GetComponent<Ringer>()->OnRing;
        event.Invoke(1);
        // Raised a second time to test the "once": Low rings twice, but the number of errors has
        // to stay at 1.
        event.Invoke(1);
        EXPECT_EQ(Heard(), (std::vector<std::string>{"dong", "dong"}));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.message));
        EXPECT_EQ(Errors(log), 1u);
    }
}

TEST_F(SceneEventTest, AFileNamingAnUnknownTypeOrMethodIsRefusedWithThePlace) {
    for (const BadCall& c : kBadCalls) {
        if (!c.refusedOnLoad) {
            continue;
        }
        SCOPED_TRACE(c.what);
        // A fresh report for each row, or faults from the row before could satisfy the checks
        // below.
        report = engine::DataReport();
        std::ofstream(folder / "ringer.json") << R"({ "type": "Template", "root": {
            "name": "Ringer", "components": [ { "type": "Ringer", "fields": {
              "OnRing": { "calls": [ )" << c.call
                                              << R"( ] } } } ],
            "children": [ { "name": "High", "components": [ { "type": "Bell" } ] } ] } })";
        engine::AssetDatabase assets(folder.Path());
        EXPECT_FALSE(assets.LoadTemplate("ringer.json", report));
        const std::string text = report.ToString();
        EXPECT_NE(text.find("ringer.json"), std::string::npos) << text;
        // The 0 is the position of the bad call in its list, so the report leads to the entry and
        // not just to the field.
        EXPECT_NE(text.find("OnRing/calls/0"), std::string::npos) << text;
        EXPECT_NE(text.find(c.message), std::string::npos) << text;
    }
}

TEST_F(SceneEventTest, ATargetThatIsGoneIsSkipped) {
    auto ringer = Load(R"([{ "target": "High", "component": "Bell", "method": "Ring" },
                           { "target": "Low", "component": "Bell", "method": "Ring" }])");
    ASSERT_TRUE(ringer);
    engine::SceneObject& copy = engine::Instantiate(*ringer);
    world.Destroy(copy.GetTransform().Find("High")->GetSceneObject());
    // The step lets the destruction take effect before the event is raised.
    world.Step();
    copy.GetComponent<Ringer>()->OnRing.Invoke(1);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"dong"}));
    // A destroyed target is an ordinary event in play, so unlike a missing component it is passed
    // over without an error.
    EXPECT_EQ(Errors(log), 0u);
}

TEST_F(SceneEventTest, MethodsAndTheirButtonsAreListedForTools) {
    const engine::TypeInfo& bell = *engine::TypeRegistry::Global().Find("Bell");
    ASSERT_EQ(bell.Methods().size(), 3u);
    EXPECT_EQ(bell.Methods()[0].name, "Ring");
    EXPECT_EQ(bell.Methods()[0].parameterCount, 0u);
    ASSERT_EQ(bell.Methods()[0].meta.buttons.size(), 1u);
    // 20 is the height of a button that was given none; Spell, which only sets a label, gets it
    // too.
    EXPECT_EQ(bell.Methods()[0].meta.buttons[0].height, 20.0f);
    EXPECT_EQ(bell.Methods()[1].meta.buttons[0].height, 32.0f);
    EXPECT_EQ(bell.Methods()[2].meta.buttons[0].label, "Say it");
    EXPECT_EQ(bell.Methods()[2].meta.buttons[0].height, 20.0f);
    // A derived type reaches its base's methods.
    const engine::TypeInfo& loud = *engine::TypeRegistry::Global().Find("LoudBell");
    // LoudBell lists no methods of its own, yet looking one up by name gives the same result as
    // asking Bell.
    EXPECT_TRUE(loud.Methods().empty());
    EXPECT_EQ(loud.FindMethod("Hear"), bell.FindMethod("Hear"));
}

}  // namespace
