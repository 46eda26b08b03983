#include "engine/audio/AudioSystem.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "game/effects/SoundManager.h"
#include "game/level/LevelManager.h"

#include "support/TestWorld.h"

#include <cmath>
#include <vector>

namespace {

using Devavuzavez::Core::LevelManager;
using engine::audio::AudioClip;
using engine::audio::AudioSystem;

// A sound manager with a camera at the origin looking down +z, and a plain tone standing in
// for the hit, so that what reaches each speaker can be measured.
class SoundStageTest : public TestWorld {
protected:
    SoundStageTest() {
        engine::SceneObject& eye = Make("Camera");
        eye.SetTag("MainCamera");
        eye.AddComponent<engine::Camera>();
        AudioClip tone;
        tone.name = GameSoundName(GameSound::Hit);
        for (int i = 0; i < engine::audio::kSampleRate / 4; ++i) {
            tone.samples.push_back(0.5f * std::sin(static_cast<float>(i) * 0.05f));
        }
        AudioSystem::Of(world).AddClip(std::move(tone));
        manager = &Make("LevelManager").AddComponent<LevelManager>();
        sound = &Make("Sound").AddComponent<SoundManager>();
        Frames(1);
    }

    struct Speakers {
        double left = 0.0;
        double right = 0.0;
    };
    // What the two speakers play over the next tenth of a second.
    Speakers Listen() {
        constexpr int kFrames = engine::audio::kSampleRate / 10;
        std::vector<float> out(2 * kFrames);
        AudioSystem::Of(world).GetMixer().Mix(out.data(), kFrames);
        Speakers heard;
        for (int i = 0; i < kFrames; ++i) {
            heard.left += static_cast<double>(out[2 * i]) * out[2 * i];
            heard.right += static_cast<double>(out[2 * i + 1]) * out[2 * i + 1];
        }
        heard.left = std::sqrt(heard.left / kFrames);
        heard.right = std::sqrt(heard.right / kFrames);
        return heard;
    }

    LevelManager* manager = nullptr;
    SoundManager* sound = nullptr;
};

struct Place {
    const char* name;
    glm::vec3 where;
    float side;  // -1 left, 0 middle, 1 right
};

// A sound is heard from where it happens: its side of the view gets the louder speaker.
TEST_F(SoundStageTest, AnEffectIsLouderInTheSpeakerOnItsSide) {
    for (const Place place : {Place{"left of the view", {-6.0f, 0.0f, 10.0f}, -1.0f},
                              Place{"right of the view", {6.0f, 0.0f, 10.0f}, 1.0f},
                              Place{"ahead", {0.0f, -3.0f, 12.0f}, 0.0f},
                              Place{"behind, to the left", {-3.0f, 0.0f, -2.0f}, -1.0f}}) {
        SCOPED_TRACE(place.name);
        AudioSystem::Of(world).GetMixer().StopAll();
        Listen();  // the stopped voices fade out
        sound->PlayAt(GameSound::Hit, place.where);
        const Speakers heard = Listen();
        ASSERT_GT(heard.left + heard.right, 0.01);
        const double balance = (heard.right - heard.left) / (heard.right + heard.left);
        if (place.side == 0.0f) {
            EXPECT_NEAR(balance, 0.0, 0.05);
        } else {
            EXPECT_GT(balance * place.side, 0.3) << heard.left << " / " << heard.right;
        }
    }
}

TEST_F(SoundStageTest, FartherSoundsAreQuieterAndTheMiddleOfTheScreenIsTheMiddle) {
    EXPECT_FLOAT_EQ(sound->LevelAt({0.0f, 0.0f, 8.0f}), 1.0f);
    EXPECT_LT(sound->LevelAt({0.0f, 0.0f, 60.0f}), 0.3f);
    const float width = static_cast<float>(engine::Screen::Of(world).Size().x);
    EXPECT_FLOAT_EQ(sound->PanAtScreenX(width / 2.0f), 0.0f);
    EXPECT_LT(sound->PanAtScreenX(width * 0.1f), -0.5f);
    EXPECT_GT(sound->PanAtScreenX(width * 0.9f), 0.5f);
}

// The music rises with the level: its lift comes in towards the end of a ride and goes when
// the level is over.
TEST_F(SoundStageTest, TheMusicsLiftComesInAsTheLevelNearsItsEnd) {
    manager->Initialize();
    manager->StartLevel();
    manager->SetProgress(0.2f);
    Frames(90);
    EXPECT_EQ(sound->MusicLift(), 0.0f) << "early in the level";
    manager->SetProgress(0.95f);
    Frames(30);
    const float rising = sound->MusicLift();
    EXPECT_GT(rising, 0.2f);
    EXPECT_LT(rising, 1.0f) << "it glides in";
    Frames(60);
    EXPECT_FLOAT_EQ(sound->MusicLift(), 1.0f);
    manager->WinLevel();
    Frames(90);
    EXPECT_EQ(sound->MusicLift(), 0.0f) << "the win screen has its fanfare";
}

}  // namespace
