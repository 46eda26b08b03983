/*
 * Declares the enum, record, asset and component types that the data tests reflect, with adapters
 * that turn the test curve and gradient into the engine's CurveData and GradientData and back. A
 * reflected class lists its fields in a static Describe, and its member initialisers supply the
 * defaults that tests compare against. RegisterDataTestTypes has to run before a test looks one of
 * these types up by name.
 */
#pragma once
// Types that exercise every kind of reflected field, shared by the data tests.
#include "engine/core/Core.h"
#include "engine/data/Data.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <utility>
#include <vector>

// Enumerators count from 0, so a mood written as a number is 0, 1 or 2. The names used in JSON are
// listed separately in RegisterDataTestTypes, and a new mood has to be added there too.
enum class Mood { Calm, Angry, Sleepy };

// Stand-ins for the math module's curve and gradient, plugged in through the adapters.
struct TestCurve {
    std::vector<glm::vec4> keys;  // time, value, in, out
    // The defaulted comparison goes member by member and compares floats exactly, with no
    // tolerance.
    bool operator==(const TestCurve&) const = default;
};

struct TestGradient {
    std::vector<std::pair<float, glm::vec3>> colors;
    std::vector<std::pair<float, float>> alphas;
    bool fixed = false;
    bool operator==(const TestGradient&) const = default;
};

template <>
struct engine::CurveAdapter<TestCurve> {
    static void ToData(const TestCurve& curve, CurveData& data) {
        for (const glm::vec4& k : curve.keys) {
            // x, y, z, w become time, value, in tangent and out tangent. FromData relies on the
            // same order, so the two must change together.
            data.keys.push_back({k.x, k.y, k.z, k.w});
        }
    }
    static void FromData(const CurveData& data, TestCurve& curve) {
        // The curve may already hold keys, and the loop only appends, so the old ones are dropped
        // first.
        curve.keys.clear();
        for (const auto& k : data.keys) {
            curve.keys.emplace_back(k.time, k.value, k.inTangent, k.outTangent);
        }
    }
};

template <>
struct engine::GradientAdapter<TestGradient> {
    static void ToData(const TestGradient& gradient, GradientData& data) {
        for (const auto& [time, color] : gradient.colors) {
            // The pair has the time first and the engine's key has it last, so the two swap
            // places: (0.5, red) becomes {red, 0.5}.
            data.colorKeys.push_back({color, time});
        }
        for (const auto& [time, alpha] : gradient.alphas) {
            data.alphaKeys.push_back({alpha, time});
        }
        data.fixed = gradient.fixed;
    }
    static void FromData(const GradientData& data, TestGradient& gradient) {
        // Assigning an empty value clears both key lists at once, so reading into a used gradient
        // does not mix old and new keys.
        gradient = {};
        for (const auto& key : data.colorKeys) {
            gradient.colors.emplace_back(key.time, key.color);
        }
        for (const auto& key : data.alphaKeys) {
            gradient.alphas.emplace_back(key.time, key.alpha);
        }
        gradient.fixed = data.fixed;
    }
};

struct Tuning {
    float weight = 1.0f;
    std::string label = "none";
    bool operator==(const Tuning&) const = default;
    static void Describe(engine::TypeBuilder<Tuning>& type) {
        type.Field("weight", &Tuning::weight);
        type.Field("label", &Tuning::label);
    }
};

struct OtherSettings {
    // A virtual destructor makes the class polymorphic, so typeid on a reference to it gives the
    // class of the actual object, such as DerivedSettings.
    virtual ~OtherSettings() = default;
    // Tests write other values, such as 7.5, so a load that silently kept the default would show.
    float jump = 3.0f;
    static void Describe(engine::TypeBuilder<OtherSettings>& type) {
        type.Field("jump", &OtherSettings::jump).Min(0.0f);
    }
};

struct DerivedSettings : OtherSettings {
    int extra = 2;
    static void Describe(engine::TypeBuilder<DerivedSettings>& type) {
        // The base's fields come before the class's own, so the list reads jump, then extra.
        type.Base<OtherSettings>();
        type.Field("extra", &DerivedSettings::extra);
    }
};

// One field of every kind an asset can hold.
struct AllFields {
    bool enabled = true;
    // ReflectionTest checks several of these defaults by value, among them count 3, speed 25, mood
    // Calm and size [1, 2]; a change here needs one there.
    int count = 3;
    uint8_t small = 7;
    int64_t big = 1;
    float speed = 25.0f;
    double precise = 0.5;
    std::string title = "race";
    Mood mood = Mood::Calm;
    Mood moodNumber = Mood::Angry;  // written as its number
    glm::vec2 size{1.0f, 2.0f};
    glm::vec3 offset{0.0f, 1.0f, 0.0f};
    glm::vec4 plain{0.0f};
    // The glm constructor takes w first, so this is the identity rotation.
    glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec4 tint{1.0f};
    TestGradient sky;
    TestCurve ease;
    std::vector<int> laps;
    // std::vector<bool> packs its elements and hands out proxies instead of bool references, so
    // list code that works for laps may not work for it.
    std::vector<bool> flags;
    std::vector<Tuning> tunings;
    Tuning main;
    engine::AssetRef<OtherSettings> other;
    engine::AssetPath sprite;
    std::vector<glm::vec4> palette;
    std::vector<std::vector<float>> grid;

    static void Describe(engine::TypeBuilder<AllFields>& type);
};

// Counts its life-cycle calls and checks, on waking, that the references it was given are set.
class Probe : public engine::Component {
public:
    static std::vector<std::string>& Journal();

    std::string label;
    engine::Handle<engine::SceneObject> target;
    engine::Handle<engine::Transform> anchor;
    engine::Handle<Probe> partner;
    std::vector<engine::Handle<engine::SceneObject>> crowd;

    // A record nested in the component, reflected through its own Describe; RegisterDataTestTypes
    // gives it no name.
    struct Link {
        engine::Handle<engine::SceneObject> object;
        float weight = 0.0f;
        static void Describe(engine::TypeBuilder<Link>& type) {
            type.Field("object", &Link::object);
            type.Field("weight", &Link::weight);
        }
    };
    std::vector<Link> links;
    engine::AssetRef<AllFields> settings;
    engine::AssetRef<engine::ObjectTemplate> spawn;

    // Not reflected: must come out of a copy at its default.
    int runtimeCounter = 0;

    void Awake() override;
    void OnEnable() override;

    static void Describe(engine::TypeBuilder<Probe>& type);
};

class Spinner : public engine::Component {
public:
    float rate = 90.0f;
    static void Describe(engine::TypeBuilder<Spinner>& type) { type.Field("rate", &Spinner::rate); }
};

// Registers the types above once.
void RegisterDataTestTypes();

// The fixture trees, relative to the repo root (the tests' working directory).
inline const char* kGoodAssets = "tests/engine/data/fixtures/good";
// CheckAssetsTest spells out file names and messages for this tree, so renaming or mending a
// fixture changes what that test must expect.
inline const char* kBrokenAssets = "tests/engine/data/fixtures/broken";

#include <filesystem>

// A scratch folder under the system's temporary folder, removed afterwards.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    // A copy would hold the same path, and the first of the two to be destroyed would delete the
    // folder under the other.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    void Write(const std::string& relative, const std::string& text) const;

private:
    std::filesystem::path m_path;
};
