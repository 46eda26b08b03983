#include "engine/data/Serialize.h"
#include "game/analytics/AdsManager.h"
#include "game/analytics/AnalyticsAdapter.h"
#include "game/level/LevelManager.h"

#include "engine/storage/Storage.h"
#include "support/SyncedDisk.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

#include <unistd.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Devavuzavez::Core::LevelManager;

// A level manager and the adapter, with the analytics SDK sending into a fresh folder.
class AnalyticsAdapterTest : public TestWorld {
protected:
    // The SDK outlives each test, so it is closed and emptied before it opens on this test's
    // folder; otherwise events left by an earlier test could land in the file and upset the line
    // counts.
    AnalyticsAdapterTest() {
        sdk.Close();
        sdk.DiscardPendingEvents();
        sdk.SetClock([] { return int64_t{42}; });
        EXPECT_TRUE(sdk.Open(folder.string()));
        levels = &Make("LevelManager").AddComponent<LevelManager>();
        adapter = &Make("Analytics").AddComponent<AnalyticsAdapter>();
        levels->GoToLevelImmediate(3);
        Frames(1);  // the level manager initialises the level before its first frame
    }
    ~AnalyticsAdapterTest() override {
        sdk.Close();
        sdk.DiscardPendingEvents();
        // Drops the fixed clock, so that later tests in the same process do not inherit 42.
        sdk.SetClock(nullptr);
    }

    // Runs frames until game time reaches `seconds` (in steps no longer than 0.1 s).
    void RunUntil(double seconds) {
        // The 1e-9 keeps rounding in the summed steps from causing one more tiny frame. From 3.0
        // to 3.25 the steps are 0.1, 0.1 and 0.05; a time already reached runs no frame.
        while (world.GetTime().GameTime() + 1e-9 < seconds) {
            const double left = seconds - world.GetTime().GameTime();
            world.Step(left < 0.1 ? left : 0.1);
        }
    }

    // Reads the file afresh on each call. A file that does not exist gives an empty list, because
    // the first getline fails.
    std::vector<std::string> Lines() const {
        std::ifstream in(folder / engine::Analytics::kFileName);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    engine::Analytics& sdk = engine::Analytics::Instance();
    // Declared before `folder`, which is initialised from it. It is destroyed only after the
    // destructor's body has closed the SDK.
    TempFolder temp;
    fs::path folder = temp.Path();
    LevelManager* levels = nullptr;
    AnalyticsAdapter* adapter = nullptr;
};

// Compared as text, so the order of the keys and the number format count too: the time must come
// out as 8.6, without stray float digits.
TEST_F(AnalyticsAdapterTest, OneWonLevelIsTwoLinesInTheFile) {
    RunUntil(3.4);
    levels->StartLevel();
    levels->UpdateProgress(1.0f);
    RunUntil(12.9);
    levels->WinLevel();

    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], R"({"event":"level_start","level":3,"ts":42})");
    // 12 (the current time truncated) - 3.4, not the 9.5 s that really passed.
    EXPECT_EQ(lines[1],
              R"({"event":"level_finish","level":3,"result":"win","time":8.6,"progress":100,)"
              R"("ts":42})");
    EXPECT_EQ(sdk.PendingEventCount(), 0u) << "each report is sent at once";
}

// The highest level that a won level's line in this analytics text names, 0 for none.
int LastWonLevel(const std::string& analytics) {
    int last = 0;
    size_t start = 0;
    for (size_t end; (end = analytics.find('\n', start)) != std::string::npos; start = end + 1) {
        const auto line = nlohmann::json::parse(analytics.substr(start, end - start));
        if (line.value("result", "") == "win") {
            last = std::max(last, line.value("level", 0));
        }
    }
    return last;
}

#if !defined(__EMSCRIPTEN__)
// A power cut at any moment never leaves a won level's line on the disk ahead of the level's
// saved advance: each time the analytics file is synced, the store as synced so far already
// starts the next run after every level the file says was won.
TEST_F(AnalyticsAdapterTest, AWonLevelIsOnTheDiskBeforeItsLine) {
    std::vector<std::map<std::string, std::string>> moments;
    SyncedDisk::Watch(folder, [&](const std::string& name) {
        if (name == engine::Analytics::kFileName) {
            moments.push_back(SyncedDisk::Copy());
        }
    });
    engine::KeyValueStore store(folder);
    engine::PrefsBinding binding(store);
    levels->GoToLevelImmediate(3);
    for (int level = 3; level < 6; ++level) {
        levels->StartLevel();
        levels->UpdateProgress(1.0f);
        levels->WinLevel();
        levels->CompleteLevel();
    }
    SyncedDisk::Stop();
    ASSERT_EQ(moments.size(), 6u) << "a start and a finish line for each level";
    int won = 0;
    for (size_t i = 0; i < moments.size(); ++i) {
        SCOPED_TRACE(i);
        const int lastWon = LastWonLevel(moments[i][engine::Analytics::kFileName]);
        won = std::max(won, lastWon);
        const TempFolder cut;
        SyncedDisk::Restore(moments[i], cut.Path());
        engine::KeyValueStore afterPowerCut(cut.Path());
        EXPECT_GT(afterPowerCut.GetInt("Level", 1), lastWon);
    }
    EXPECT_EQ(won, 5);
}
#endif

// A run killed between saving a won level's advance and sending its line: the next start
// sends the line that was kept, once; a kept line whose advance never got saved is dropped, as
// that win did not count.
TEST_F(AnalyticsAdapterTest, TheNextStartSendsTheLineAKilledRunKept) {
    struct Case {
        const char* name;
        bool advanceSaved;
        bool alreadySent;
        size_t linesAfter;
    };
    for (const Case c : {Case{"advance saved, line lost", true, false, 2},
                         Case{"advance saved, line sent", true, true, 2},
                         Case{"advance not saved", false, false, 1}}) {
        SCOPED_TRACE(c.name);
        const TempFolder data;
        engine::KeyValueStore store(data.Path());
        engine::PrefsBinding binding(store);
        sdk.Close();
        ASSERT_TRUE(sdk.Open(data.Path().string()));
        levels->GoToLevelImmediate(3);
        levels->StartLevel();
        levels->UpdateProgress(1.0f);
        if (c.advanceSaved) {
            // The line is kept and the advance saved; then the run dies before the line is
            // in the file (or just after it is).
            if (!c.alreadySent) {
                sdk.Close();
            }
            levels->WinLevel();
            sdk.DiscardPendingEvents();
            if (c.alreadySent) {
                // Killed after the append, before the kept line was let go.
                std::ifstream in(data.Path() / engine::Analytics::kFileName);
                std::string line;
                for (std::string next; std::getline(in, next);) {
                    line = next;
                }
                store.SetString(AnalyticsAdapter::UNSENT_FINISH_KEY, line);
            }
        } else {
            const std::string kept =
                engine::Analytics::EncodeEvent("level_finish", engine::AnalyticsParameters(), 42);
            std::string line = kept;
            line.replace(line.find("\"ts\""), 0, "\"level\":3,\"result\":\"win\",");
            store.SetString(AnalyticsAdapter::UNSENT_FINISH_KEY, line);
        }
        EXPECT_EQ(store.GetInt("Level", 1), c.advanceSaved ? 4 : 3);
        EXPECT_TRUE(store.HasKey(AnalyticsAdapter::UNSENT_FINISH_KEY));
        sdk.Close();
        ASSERT_TRUE(sdk.Open(data.Path().string()));
        EXPECT_EQ(AnalyticsAdapter::SendUnsentLevelFinish(), c.advanceSaved && !c.alreadySent);
        EXPECT_FALSE(store.HasKey(AnalyticsAdapter::UNSENT_FINISH_KEY));
        std::ifstream in(data.Path() / engine::Analytics::kFileName);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')), c.linesAfter)
            << text;
        EXPECT_EQ(LastWonLevel(text), c.advanceSaved ? 3 : 0);
        // A second start has nothing more to send.
        EXPECT_FALSE(AnalyticsAdapter::SendUnsentLevelFinish());
        levels->CompleteLevel();
        sdk.Close();
    }
}

TEST_F(AnalyticsAdapterTest, LostLevelReportsLoseWithItsProgress) {
    levels->StartLevel();
    levels->UpdateProgress(0.375f);
    levels->LoseLevel();
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    const nlohmann::json finish = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(finish["result"], "lose");
    // 0.375 is 37.5 percent, halfway between 37 and 38, and the even one wins.
    EXPECT_EQ(finish["progress"], 38);
    EXPECT_EQ(finish["level"], 3);
}

TEST_F(AnalyticsAdapterTest, EachReportStartsFromAnEmptyMap) {
    levels->StartLevel();
    levels->WinLevel();
    levels->CompleteLevel();
    levels->StartLevel();
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], R"({"event":"level_start","level":4,"ts":42})");
    // Only the level is left. A map still holding the finish report would have added its result,
    // time and progress to the third line.
    EXPECT_EQ(adapter->eventParameters.Size(), 1u);
}

TEST_F(AnalyticsAdapterTest, FinishWithoutAStartUsesStartTimeZero) {
    RunUntil(5.5);
    // Called past the manager, so no start was recorded: 5.5 truncates to 5, less 0, is 5.0.
    adapter->WinLevel();
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(Lines()[0])["time"], 5.0);
}

TEST_F(AnalyticsAdapterTest, ListensOnlyWhileEnabled) {
    adapter->SetEnabled(false);
    levels->StartLevel();
    levels->WinLevel();
    EXPECT_TRUE(Lines().empty());
    adapter->SetEnabled(true);
    adapter->SetEnabled(false);
    adapter->SetEnabled(true);  // enabled again: one subscription, not two
    levels->CompleteLevel();
    levels->StartLevel();
    EXPECT_EQ(Lines().size(), 1u);
}

TEST_F(AnalyticsAdapterTest, FinishTimeTruncatesOnlyTheFinishMoment) {
    struct Case {
        double start;
        double finish;
        double time;  // in the report
    };
    // The cases share one world and one file, so the times must rise from row to row.
    const Case cases[] = {
        {3.4, 12.9, 12.0 - 3.4},
        {20.0, 25.5, 5.0},
        {30.4, 30.9, 30.0 - 30.4},  // under a second: negative, as the formula gives
        {40.25, 100.0, 59.75},
    };
    size_t line = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        RunUntil(c.start);
        levels->StartLevel();
        RunUntil(c.finish);
        levels->WinLevel();
        const std::vector<std::string> lines = Lines();
        line += 2;  // the start's line and the finish's
        ASSERT_EQ(lines.size(), line);
        // The report carries the float the adapter computed.
        const double reported = nlohmann::json::parse(lines.back())["time"];
        EXPECT_NEAR(reported, c.time, 1e-5);
        levels->CompleteLevel();
    }
}

TEST(AnalyticsAdapterValues, ProgressRoundsHalvesToEven) {
    struct Case {
        float progress;
        int percent;
    };
    const Case cases[] = {{0.0f, 0},    {0.125f, 12}, {0.375f, 38}, {0.5f, 50},
                          {0.994f, 99}, {0.0149f, 1}, {1.0f, 100},  {0.025f, 2}};
    // 0.025f lies just above 0.025, yet its float product with 100 is exactly 2.5 and goes to 2;
    // the same product in double would stay above the half and give 3.
    for (const Case& c : cases) {
        EXPECT_EQ(AnalyticsAdapter::ProgressPercent(c.progress), c.percent) << c.progress;
    }
}

class AdsManagerTest : public TestWorld {};

TEST_F(AdsManagerTest, SettingsComeFromTheSceneAndLevelStartDoesNothing) {
    LevelManager& levels = Make("LevelManager").AddComponent<LevelManager>();
    Frames(1);
    // Counted before the component is added, since other objects may listen too.
    const size_t before = levels.OnLevelStart.ListenerCount();
    AdsManager& ads = Make("Ads").AddComponent<AdsManager>();
    EXPECT_EQ(levels.OnLevelStart.ListenerCount(), before + 1);
    EXPECT_EQ(ads.GetAdUnitID(), "") << "no id is built into the game";
    ads.androidSettings.adUnitId = "android-unit";
    ads.androidSettings.interstitialFrequency = 3;
    ads.iOSSettings.adUnitId = "ios-unit";
    EXPECT_EQ(ads.GetAdUnitID(), "android-unit");
    EXPECT_EQ(ads.GetInterstitialFrequency(), 3);

    levels.StartLevel();
    ads.ShowInterstitialAd();
    ads.DestroyInterstitialAd();
    EXPECT_EQ(levels.LevelState(), LevelManager::LevelStateType::Playing);
    ads.SetEnabled(false);
    EXPECT_EQ(levels.OnLevelStart.ListenerCount(), before);
}

TEST_F(AdsManagerTest, AdUnitIdsAreReadFromSceneData) {
    AdsManager& ads = Make("Ads").AddComponent<AdsManager>();
    engine::DataReport report;
    // The keys match the serialized names letter for letter, editorInterstitialFrequncy included,
    // so renaming a field means changing the scene data with it.
    ASSERT_TRUE(engine::FromJsonText(ads, R"({
        "editorInterstitialFrequncy": 1,
        "androidSettings": {"interstitialFrequency": 4, "adUnitId": "unit-android"},
        "iOSSettings": {"interstitialFrequency": 2, "adUnitId": "unit-ios"}
    })",
                                     report));
    EXPECT_EQ(ads.GetAdUnitID(), "unit-android");
    EXPECT_EQ(ads.GetInterstitialFrequency(), 4);
    EXPECT_EQ(ads.iOSSettings.AdUnitId(), "unit-ios");
    EXPECT_EQ(ads.editorInterstitialFrequncy, 1);
}

}  // namespace
