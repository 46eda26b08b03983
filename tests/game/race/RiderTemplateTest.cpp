/*
 * Builds riders from their JSON templates and checks what comes out: the object arrangement,
 * riding, colours, saving, bot slots and transport settings. Tests of the standard templates use
 * the game's own assets; tests of altered ones write a changed copy into a temporary folder and
 * point an AssetDatabase at it through RiderSetup. A creator that cannot build its rider returns
 * null and logs an error, so the failure tests clear the log, create, then search it. Several
 * checks rely on the order of children and components in the template files, so rearranging those
 * files means changing the paths here as well.
 */
#include "engine/anim/Anim.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Json.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Material.h"
#include "engine/render/TrailRenderer.h"
#include "engine/spline/SplineSnap.h"
#include "game/race/CollisionDetector.h"
#include "game/race/RiderColors.h"
#include "game/race/RiderSlot.h"
#include "support/TempFolder.h"
#include "tests/game/race/RiderTestWorld.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>

namespace {

class RiderTemplateTest : public RiderTestWorld {
protected:
    // The standard template of each kind, with its animated body.
    BaseCharacterBehaviour& Rider(bool player, float lane, int palette = 0) {
        RiderSetup setup = RiderSetupAt(20.0f, lane, true);
        setup.palette = palette;
        if (player) {
            return *CreatePlayerRider(world, nullptr, setup);
        }
        return *CreateBotRider(world, nullptr, setup, nullptr);
    }
};

// The parameter is true for the player and false for the bot, so each test below runs once per
// kind.
class RiderTemplateKindTest : public RiderTemplateTest,
                              public ::testing::WithParamInterface<bool> {};

// What the rider finds around itself: follower on the parent, body below it, look target and
// probe holder beside it, the capsule and its detector on its own object.
TEST_P(RiderTemplateKindTest, ARiderFromItsTemplateHasTheArrangementItExpects) {
    BaseCharacterBehaviour& rider = Rider(GetParam(), 1.5f);
    engine::Transform& self = rider.GetTransform();
    engine::SceneObject& root = RiderRoot(rider);
    // The rider must be a child and not the root: the follower moves the root along the track,
    // while the rider's own local x holds its lane.
    ASSERT_NE(&root, &rider.GetSceneObject());
    EXPECT_EQ(rider.splineFollower.Get(), root.GetComponent<engine::SplineFollower>());
    EXPECT_EQ(rider.splineFollower->spline.Get(), path);
    EXPECT_FLOAT_EQ(self.LocalPosition().x, 1.5f);

    ASSERT_TRUE(rider.rotatationTranform);
    EXPECT_EQ(rider.rotatationTranform->Parent(), &self) << "the body";
    ASSERT_TRUE(rider.lookRotationYTransform);
    EXPECT_EQ(rider.lookRotationYTransform->Parent(), &root.GetTransform());
    EXPECT_FLOAT_EQ(rider.lookRotationYTransform->LocalPosition().x, 1.5f);
    EXPECT_GT(rider.lookRotationYTransform->LocalPosition().z, 0.0f) << "ahead of the rider";

    // An ASSERT because the lines below go through these references; the order of heights they
    // check is A on top, then B, then C.
    ASSERT_TRUE(rider.raycastObjectParent && rider.raycastCube && rider.raycastCube1 &&
                rider.raycastCube2);
    EXPECT_EQ(rider.raycastObjectParent->Parent(), &root.GetTransform());
    EXPECT_EQ(rider.raycastCube1->Parent(), rider.raycastObjectParent.Get()) << "probe A";
    EXPECT_EQ(rider.raycastCube->Parent(), rider.raycastObjectParent.Get()) << "probe B";
    EXPECT_GT(rider.raycastCube1->Position().y, rider.raycastCube->Position().y);
    EXPECT_LT(rider.raycastCube2->Position().y, rider.raycastCube->Position().y) << "probe C";

    auto* capsule = rider.GetComponent<engine::CapsuleCollider>();
    auto* detector = rider.GetComponent<CollisionDetector>();
    ASSERT_TRUE(capsule && detector);
    // The detector sits beside the capsule and points back to the rider it belongs to.
    EXPECT_EQ(detector->parent.Get(), &rider);
    EXPECT_EQ(rider.GetSceneObject().Layer(), RaceLayers::kRiders);
    // Tests the ground's bit alone; the mask may hold other layers too.
    EXPECT_TRUE(rider.ignoreLayer & engine::LayerMask::Of(RaceLayers::kGround));

    ASSERT_TRUE(rider.effectsController && rider.animationController);
    AnimationController& animation = *rider.animationController.Get();
    EXPECT_TRUE(animation._animator && animation._animator->Controller());
    EXPECT_TRUE(animation.iKAnimator && animation.iKAnimator->Controller());
    EXPECT_TRUE(animation.bipedIK);
    EXPECT_TRUE(rider.effectsController->wheelAnimation &&
                rider.effectsController->wheelAnimation->Clip());
    EXPECT_TRUE(rider.effectsController->crown && rider.effectsController->smoke &&
                rider.effectsController->trail);
}

// Both kinds ride off once the level starts, stay on the ground, and their bodies move: the
// wheel turns and the legs pedal.
TEST_P(RiderTemplateKindTest, ARiderFromItsTemplateRides) {
    BaseCharacterBehaviour& rider = Rider(GetParam(), 0.0f);
    engine::Transform* wheel = &rider.effectsController->wheelAnimation->GetTransform();
    engine::Transform* hub = wheel->Find("Hub");
    ASSERT_TRUE(hub);
    const glm::quat hubAtRest = hub->LocalRotation();
    const float start = rider.splineFollower->Distance();
    manager->StartLevel();
    // The player also needs a finger down to ride, while the bot goes by itself once the level has
    // started. The cast gives null for the bot.
    if (auto* player = dynamic_cast<PlayerBehaviour*>(&rider)) {
        player->OnInputStart({0, 0});
    }
    Frames(60);
    // The ride clip bobs the hips with the pedal strokes.
    engine::Animator& body = *rider.animationController->_animator.Get();
    engine::Transform* hips = body.rig.hips.Get();
    ASSERT_TRUE(hips);
    float bob = 0.0f;
    // The largest offset over half a second is kept, because a single sample could catch the hips
    // just as they pass 0.95, the height the bob is measured from.
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
        bob = std::max(bob, std::abs(hips->LocalPosition().y - 0.95f));
    }
    EXPECT_GT(bob, 0.005f) << "the body plays its clips";
    EXPECT_EQ(rider.GetPlayerState(), PlayerState::Ride);
    EXPECT_GT(rider.splineFollower->Distance(), start + 10.0f);
    EXPECT_NEAR(rider.GetTransform().Position().y, 0.25f, 0.05f) << "on the ground";
    // For unit quaternions the dot product is the cosine of half the angle between them, and the
    // absolute value is needed since q and -q are the same rotation. Below 0.999 means a half
    // angle above about 2.6 degrees, so the hub has turned by more than about 5.
    EXPECT_LT(std::abs(glm::dot(hub->LocalRotation(), hubAtRest)), 0.999f) << "the wheel turns";
    EXPECT_NE(body.CurrentStateName(0).find("Ride"), std::string::npos) << body.CurrentStateName(0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, RiderTemplateKindTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Player" : "Bot");
                         });

// Reads the first painted part alone, so the rider needs a RiderColors with at least one paint
// renderer. The colour comes back as a copy.
glm::vec4 PaintOf(BaseCharacterBehaviour& rider) {
    const auto* colors = rider.GetComponent<RiderColors>();
    return colors->paintRenderers.front()->SharedMaterial()->Color();
}

TEST_F(RiderTemplateTest, BotsFromOneTemplateWearDistinctColours) {
    BaseCharacterBehaviour& player = Rider(true, 0.0f);
    std::vector<BaseCharacterBehaviour*> bots;
    for (int b = 0; b < 5; ++b) {
        // The five bots get lanes -3, -1.5, 0, 1.5 and 3 and palettes 0 to 4.
        bots.push_back(&Rider(false, -3.0f + 1.5f * static_cast<float>(b), b));
    }
    // Tuples are used because a set needs an ordering, which glm vectors lack. Alpha is left out,
    // so two paints that differ in alpha alone count as the same.
    std::set<std::tuple<float, float, float>> seen;
    // The player has palette 0 like the first bot, yet its paint must differ from that bot's too.
    seen.emplace(PaintOf(player).r, PaintOf(player).g, PaintOf(player).b);
    for (size_t b = 0; b < bots.size(); ++b) {
        BaseCharacterBehaviour& bot = *bots[b];
        const auto& colors = *bot.GetComponent<RiderColors>();
        const glm::vec4 paint = PaintOf(bot);
        EXPECT_EQ(paint, colors.Palette(static_cast<int>(b))->paint) << "bot " << b;
        // The second part of emplace's result is false when the colour was already there, which is
        // how a repeat is caught.
        EXPECT_TRUE(seen.emplace(paint.r, paint.g, paint.b).second) << "bot " << b;
        // Every painted part of the bot wears it, the wheel and trail the wheel colour.
        for (const auto& part : colors.paintRenderers) {
            EXPECT_EQ(part->SharedMaterial()->Color(), paint) << part->GetSceneObject().Name();
        }
        const glm::vec4 wheel = colors.Palette(static_cast<int>(b))->wheel;
        EXPECT_EQ(colors.wheelRenderers.front()->SharedMaterial()->Color(), wheel);
        // Compared without alpha, so the trail may be more or less see-through than the wheel.
        EXPECT_EQ(glm::vec3(colors.trail->SharedMaterial()->Color()), glm::vec3(wheel));
    }
}

// A copy of the game's animations and a rider template changed by `change`, in a folder of
// its own, and what making a bot from it logs.
struct BrokenCase {
    const char* what;
    const char* file;  // the template the bot is made from
    // May be empty, for cases where the files stay as they are and the choice of file is the
    // mistake.
    std::function<void(engine::Json&)> change;
    const char* expected;  // in the log, beside the file's name
};

engine::Json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return engine::Json::parse(text.str());
}

// The bot's own component on its Character: the one with the rider's fields.
engine::Json& BotFields(engine::Json& document) {
    for (engine::Json& component : document["root"]["children"][0]["components"]) {
        if (component["type"] == "BotBehaviour") {
            return component["fields"];
        }
    }
    throw std::runtime_error("no BotBehaviour in the bot template");
}

TEST_F(RiderTemplateTest, ABrokenRiderTemplateNamesItsFileAndThePlaceOfTheFault) {
    // The expected places are paths into the JSON, counted from 0: components/6 is the seventh
    // component of the root's first child. A component added before BotBehaviour in Bot.json
    // shifts that number and these strings with it.
    const BrokenCase cases[] = {
        {"a value of the wrong type", "templates/riders/Bot.json",
         [](engine::Json& d) { BotFields(d)["applyLocalXOffset"] = "wide"; },
         "/root/children/0/components/6/fields/applyLocalXOffset"},
        {"a reference to no object", "templates/riders/Bot.json",
         [](engine::Json& d) { BotFields(d)["raycastCube"] = "Probes/ProbeZ"; },
         "/root/children/0/components/6/fields/raycastCube"},
        {"a missing animation controller", "templates/riders/Bot.json",
         [](engine::Json& d) {
             // The steps down are Character, Body and Model, whose first component is the Animator
             // that names the controller.
             d["root"]["children"][0]["children"][0]["children"][0]["components"][0]["fields"]
              ["controller"] = "animations/Gone.controller.json";
         },
         "/root/children/0/children/0/children/0/components/0/fields/controller"},
        {"the player's template used for a bot", "templates/riders/Player.json", nullptr,
         "has no BotBehaviour"},
        {"no such file", "templates/riders/Gone.json", nullptr, "Gone.json"},
    };
    for (const BrokenCase& c : cases) {
        TempFolder folder;
        std::filesystem::copy("assets/animations", folder / "animations");
        // The parent has to exist first, because copying a directory creates just the last level
        // of the target path. Without a recursive option, the copy takes the files directly inside
        // and leaves out subfolders.
        std::filesystem::create_directories(folder / "settings");
        std::filesystem::copy("assets/settings/transport", folder / "settings/transport");
        std::filesystem::create_directories(folder / "templates/riders");
        for (const char* name : {"Player.json", "Bot.json"}) {
            engine::Json document =
                ReadJson(std::filesystem::path("assets/templates/riders") / name);
            // Changes the one template that the case uses; the other is written as it was. For
            // Gone.json neither name matches, so both stay whole and the file asked for does not
            // exist.
            if (c.change && std::string(c.file).find(name) != std::string::npos) {
                c.change(document);
            }
            // The stream is a temporary, closed at the end of the statement, so the text is on
            // disk before the database reads it.
            std::ofstream(folder / "templates/riders" / name) << document.dump(1);
        }
        engine::AssetDatabase assets(folder.Path());
        RiderSetup setup = RiderSetupAt(20.0f, 0.0f, true);
        setup.assets = &assets;
        setup.templatePath = c.file;
        // Messages of the case before must not satisfy the searches below.
        log.Clear();
        EXPECT_EQ(CreateBotRider(world, nullptr, setup, nullptr), nullptr) << c.what;
        const std::string file = std::filesystem::path(c.file).filename().string();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, file)) << c.what;
        EXPECT_TRUE(log.Contains(c.expected)) << c.what;
        // Failing has to take away what was already built. The check works across the cases
        // because this test makes no bot that should remain.
        EXPECT_EQ(world.FindObjectOfType<BotBehaviour>(), nullptr) << c.what << ": nothing left";
    }
}

}  // namespace

namespace {

const engine::Json& ComponentOf(const engine::Json& object, const std::string& type) {
    for (const engine::Json& component : object["components"]) {
        if (component["type"] == type) {
            return component;
        }
    }
    // Static, so that the reference handed back for a missing component stays valid after the
    // return.
    static const engine::Json none;
    return none;
}

// Saving a rider writes its body's animation data back as the template names it.
TEST_F(RiderTemplateTest, ARiderSavesItsBodyAsItsTemplateNamesIt) {
    BaseCharacterBehaviour& bot = Rider(false, 0.0f);
    engine::DataReport report;
    const engine::Json saved = engine::SaveTemplate(RiderRoot(bot), report);
    // Down through Character and Body to the Model; the name check after it guards against reading
    // the fields of some other object.
    const engine::Json& model = saved["root"]["children"][0]["children"][0]["children"][0];
    ASSERT_EQ(model["name"], "Model");
    const engine::Json& animator = ComponentOf(model, "Animator")["fields"];
    // Assets are saved as file names and objects as paths below the root, which is why the paths
    // start at Character and do not mention the root's name.
    EXPECT_EQ(animator["controller"], "animations/Rider.controller.json");
    EXPECT_EQ(animator["rig"]["head"], "Character/Body/Model/Hips/Spine/Chest/Head");
    const engine::Json& ik = ComponentOf(model, "BipedIK")["fields"];
    EXPECT_EQ(ik["weight"], 0.0);
    EXPECT_EQ(ik["leftFoot"]["target"], "Character/Body/Model/Wheel/Hub/CrankL/PedalL");
    EXPECT_EQ(ik["references"]["rightArm"]["end"],
              "Character/Body/Model/Hips/Spine/Chest/UpperArmR/ForearmR/HandR");
    const engine::Json& wheel = model["children"][0];
    ASSERT_EQ(wheel["name"], "Wheel");
    EXPECT_EQ(ComponentOf(wheel, "Animation")["fields"]["clip"], "animations/WheelSpin.json");
}

}  // namespace

namespace {

// A level's bot slot makes its bot from the template its field names.
TEST_F(RiderTemplateTest, ABotSlotMakesItsBotFromTheTemplateItNames) {
    struct Case {
        const char* botTemplate;  // none: the slot's default
        bool made;
    };
    // The second case names a template that exists but has no bot in it, so the slot must stay
    // empty and the log must name the file.
    const Case cases[] = {{nullptr, true}, {"templates/riders/Player.json", false}};
    for (const Case& c : cases) {
        engine::SceneObject& levelRoot = Make("SlotLevel");
        levelRoot.AddComponent<LevelBehaviour>();
        engine::SceneObject& slotObject = Make("BotSlot", &levelRoot.GetTransform());
        auto& snap = slotObject.AddComponent<engine::SplineSnap>();
        snap.path = path;
        snap.distance = 30.0f;
        snap.offset = {2.0f, 0.0f, 0.0f};
        auto& slot = slotObject.AddComponent<RiderSlot>();
        // Counted from 0, while the name shown counts from 1: index 2 gives "Bot 3" and palette 2.
        slot.botIndex = 2;
        if (c.botTemplate) {
            slot.botTemplate = engine::AssetPath{c.botTemplate};
        }
        log.Clear();
        // The slot makes its rider during this frame, so its fields and the snap's have to be set
        // before it.
        Frames(1);
        BaseCharacterBehaviour* bot = slot.Rider();
        ASSERT_EQ(bot != nullptr, c.made) << (c.botTemplate ? c.botTemplate : "default");
        if (!bot) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Player.json"));
        } else {
            EXPECT_EQ(RiderRoot(*bot).Name(), "Bot 3");
            // The snap's sideways offset becomes the rider's lane and its distance the follower's
            // place on the track.
            EXPECT_FLOAT_EQ(bot->GetTransform().LocalPosition().x, 2.0f);
            EXPECT_FLOAT_EQ(bot->splineFollower->Distance(), 30.0f);
            EXPECT_EQ(PaintOf(*bot), bot->GetComponent<RiderColors>()->Palette(2)->paint);
        }
        // Removes this case's slot before the next one is set up.
        world.DestroyAtOnce(levelRoot);
    }
}

// The standard templates name the transport settings files; a template may name another file
// or none, and a rider made from one that names none rides on the defaults, said once.
TEST_F(RiderTemplateTest, ARiderRidesOnTheTransportSettingsItsTemplateNames) {
    {
        RiderSetup setup = RiderSetupAt(20.0f, 0.0f);
        // With nothing given by the setup, the settings come from what the template names; the
        // same is done for the altered templates below.
        setup.transportSettings = nullptr;
        const engine::Json player = ReadJson("assets/settings/transport/player.json")["fields"];
        const engine::Json bot = ReadJson("assets/settings/transport/bot.json")["fields"];
        const BaseCharacterBehaviour* riders[] = {CreatePlayerRider(world, nullptr, setup),
                                                  CreateBotRider(world, nullptr, setup, nullptr)};
        const engine::Json* files[] = {&player, &bot};
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(riders[i] && riders[i]->transportSettings);
            const TransportSettings& got = *riders[i]->transportSettings;
            const engine::Json& file = *files[i];
            EXPECT_FLOAT_EQ(got.MaxSpeed, file["MaxSpeed"].get<float>()) << i;
            EXPECT_FLOAT_EQ(got.MinSpeed, file["MinSpeed"].get<float>()) << i;
            EXPECT_FLOAT_EQ(got.AccelerationDuration, file["AccelerationDuration"].get<float>());
            EXPECT_FLOAT_EQ(got.DecelerationDuration, file["DecelerationDuration"].get<float>());
        }
    }
    struct Case {
        const char* what;
        const char* file;       // the template's name in the temporary folder
        const char* transport;  // what it names; null: nothing
        float maxSpeed, minSpeed;
        bool told;
    };
    // Built by default, so the expected speeds of the plain template follow the struct if its
    // defaults change.
    const TransportSettings defaults;
    const Case cases[] = {
        {"a file of its own", "templates/riders/Quick.json", "settings/quick.json", 31.5f, 6.0f,
         false},
        {"none", "templates/riders/Plain.json", nullptr, defaults.MaxSpeed, defaults.MinSpeed,
         true},
    };
    TempFolder folder;
    std::filesystem::copy("assets/animations", folder / "animations");
    std::filesystem::create_directories(folder / "templates/riders");
    std::filesystem::create_directories(folder / "settings");
    // This is the one settings file in the folder. The standard transport files are not copied, so
    // a rider cannot get their values here by mistake.
    std::ofstream(folder / "settings/quick.json")
        << R"({"type": "TransportSettings", "fields": {"MaxSpeed": 31.5, "MinSpeed": 6.0}})";
    // Made before the templates are written, so the database has to look for a file when it is
    // asked for and not list the folder beforehand.
    engine::AssetDatabase assets(folder.Path());
    for (const Case& c : cases) {
        engine::Json document = ReadJson("assets/templates/riders/Bot.json");
        if (c.transport) {
            BotFields(document)["transportSettings"] = c.transport;
        } else {
            // The key is removed altogether, which is how a template names no settings.
            BotFields(document).erase("transportSettings");
        }
        std::ofstream(folder / c.file) << document.dump(1);
        RiderSetup setup = RiderSetupAt(20.0f, 0.0f);
        setup.transportSettings = nullptr;
        setup.assets = &assets;
        setup.templatePath = c.file;
        log.Clear();
        // Three bots from one template show that the notice comes once for the template and not
        // once for each rider: the count below is 1, not 3.
        for (int bot = 0; bot < 3; ++bot) {
            BotBehaviour* rider = CreateBotRider(world, nullptr, setup, nullptr);
            ASSERT_TRUE(rider && rider->transportSettings) << c.what;
            EXPECT_FLOAT_EQ(rider->transportSettings->MaxSpeed, c.maxSpeed) << c.what;
            EXPECT_FLOAT_EQ(rider->transportSettings->MinSpeed, c.minSpeed) << c.what;
        }
        const std::string name = std::filesystem::path(c.file).filename().string();
        EXPECT_EQ(log.Count("names no transport settings"), c.told ? 1u : 0u) << c.what;
        // When settings are named, the template's file name must not turn up in the log at all.
        EXPECT_EQ(log.Contains(name), c.told) << c.what;
    }
}

}  // namespace
