/*
 * Drives a level manager through its operations and checks the events it raises, the state it ends
 * in, and the level it holds and saves. A table of transitions covers single operations from a
 * given starting point: Reach brings the manager there, the recorded events are cleared, and one
 * operation runs. Other tests follow whole cycles, listeners that call back, and the advance that
 * a win or GoToNextLevel(false) leaves pending until CompleteLevel or quitting. Tests about
 * quitting put the store in a folder, so a second world or child process can read what an earlier
 * run saved.
 */
#include "LevelFixture.h"
#include "support/ChildProcess.h"
#include "support/Platform.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <limits>

namespace {

using Strings = std::vector<std::string>;

// Where a level stands before the operation under test.
enum class From { Fresh, NotPlaying, Playing, Paused, Won, Lost };

// Goes through the manager's own operations, so the events and saves of the way there happen too.
// Fresh does nothing, yet such a manager already reports Playing: that is why the table expects a
// win before Initialize to count and a start to be ignored.
void Reach(Devavuzavez::Core::LevelManager& manager, From from) {
    switch (from) {
        case From::Fresh:
            return;
        case From::NotPlaying:
            manager.Initialize();
            return;
        case From::Playing:
            manager.Initialize();
            manager.StartLevel();
            return;
        // Pausing needs no start first, whereas Won and Lost do: after Initialize the state is
        // NotPlaying, in which WinLevel is ignored.
        case From::Paused:
            manager.Initialize();
            manager.PauseLevel();
            return;
        case From::Won:
            manager.Initialize();
            manager.StartLevel();
            manager.WinLevel();
            return;
        case From::Lost:
            manager.Initialize();
            manager.StartLevel();
            manager.LoseLevel();
            return;
    }
}

// One row of the table, filled by position: the order of the fields matters, and a row that leaves
// out the last one gets saved = 0.
struct Transition {
    const char* name;
    From from;
    // Takes a pointer to a member function as well as a lambda; the lambdas serve the operations
    // that need an argument.
    std::function<void(Devavuzavez::Core::LevelManager&)> operation;
    // What the operation itself raises, in order. The part after @ is the state during the event,
    // which shows whether it came before or after the state change.
    Strings events;
    Devavuzavez::Core::LevelManager::LevelStateType state;
    int level;
    // The level the next run starts at; 0: the current one. A won level is saved as passed.
    int saved = 0;
};

// GoogleTest finds this by argument type and prints the name for a failed row instead of the bytes
// of the struct, so it has to stay in the namespace of Transition.
void PrintTo(const Transition& transition, std::ostream* out) {
    *out << transition.name;
}

using LM = Devavuzavez::Core::LevelManager;
using S = LM::LevelStateType;

// RestartWon shows how a row reads. The win on level 1 has saved 2 before the operation;
// completing then goes to NotPlaying, changes the level and initialises, and the start adds Awake,
// Start and State:Playing. The manager ends on level 2, and as saved is left at 0 the store is
// expected to hold 2 as well.
const Transition kTransitions[] = {
    {"FirstInitialize",
     From::Fresh,
     &LM::Initialize,
     {"State:NotPlaying", "Init@NotPlaying"},
     S::NotPlaying,
     1},
    {"InitializeAgain", From::NotPlaying, &LM::Initialize, {"Init@NotPlaying"}, S::NotPlaying, 1},
    {"Start",
     From::NotPlaying,
     &LM::StartLevel,
     {"Awake@NotPlaying", "Start@NotPlaying", "State:Playing"},
     S::Playing,
     1},
    {"StartWhilePlaying", From::Playing, &LM::StartLevel, {}, S::Playing, 1},
    {"StartWhilePaused", From::Paused, &LM::StartLevel, {}, S::Paused, 1},
    {"StartWhenWon", From::Won, &LM::StartLevel, {}, S::Won, 1, 2},
    {"StartWhenLost", From::Lost, &LM::StartLevel, {}, S::Lost, 1},
    {"StartBeforeInitialize", From::Fresh, &LM::StartLevel, {}, S::Playing, 1},
    {"Pause",
     From::NotPlaying,
     &LM::PauseLevel,
     {"Pause@NotPlaying", "State:Paused"},
     S::Paused,
     1},
    {"PauseTwice", From::Paused, &LM::PauseLevel, {"Pause@Paused"}, S::Paused, 1},
    {"Resume", From::Paused, &LM::ResumeLevel, {"Resume@Paused", "State:Playing"}, S::Playing, 1},
    {"ResumeWithoutStart",
     From::NotPlaying,
     &LM::ResumeLevel,
     {"Resume@NotPlaying", "State:Playing"},
     S::Playing,
     1},
    {"Win", From::Playing, &LM::WinLevel, {"State:Won", "Win@Won"}, S::Won, 1, 2},
    {"WinBeforeInitialize", From::Fresh, &LM::WinLevel, {"State:Won", "Win@Won"}, S::Won, 1, 2},
    {"WinWhenNotPlaying", From::NotPlaying, &LM::WinLevel, {}, S::NotPlaying, 1},
    {"WinAfterLoss", From::Lost, &LM::WinLevel, {}, S::Lost, 1},
    {"WinWhilePaused", From::Paused, &LM::WinLevel, {}, S::Paused, 1},
    {"Lose", From::Playing, &LM::LoseLevel, {"State:Lost", "Lose@Lost"}, S::Lost, 1},
    {"LoseAfterWin", From::Won, &LM::LoseLevel, {}, S::Won, 1, 2},
    {"CompleteWon",
     From::Won,
     &LM::CompleteLevel,
     {"Complete@Won", "State:NotPlaying", "LevelChange@NotPlaying", "Init@NotPlaying"},
     S::NotPlaying,
     2},
    {"CompleteLost",
     From::Lost,
     &LM::CompleteLevel,
     {"Complete@Lost", "State:NotPlaying", "Init@NotPlaying"},
     S::NotPlaying,
     1},
    {"CompleteWhilePlaying",
     From::Playing,
     &LM::CompleteLevel,
     {"Complete@Playing", "State:NotPlaying", "Init@NotPlaying"},
     S::NotPlaying,
     1},
    {"CompleteWhenNotPlaying",
     From::NotPlaying,
     &LM::CompleteLevel,
     {"Complete@NotPlaying", "Init@NotPlaying"},
     S::NotPlaying,
     1},
    {"RestartWon",
     From::Won,
     &LM::RestartLevel,
     {"Complete@Won", "State:NotPlaying", "LevelChange@NotPlaying", "Init@NotPlaying",
      "Awake@NotPlaying", "Start@NotPlaying", "State:Playing"},
     S::Playing,
     2},
    {"RestartPlaying",
     From::Playing,
     &LM::RestartLevel,
     {"Complete@Playing", "State:NotPlaying", "Init@NotPlaying", "Awake@NotPlaying",
      "Start@NotPlaying", "State:Playing"},
     S::Playing,
     1},
    {"NextImmediate",
     From::Playing,
     &LM::GoToNextLevelImmediate,
     {"LevelChange@Playing"},
     S::Playing,
     2},
    {"PreviousAtOne", From::NotPlaying, &LM::GoToPreviousLevelImmediate, {}, S::NotPlaying, 1},
    {"JumpToFive",
     From::NotPlaying,
     [](LM& m) { m.GoToLevelImmediate(5); },
     {"LevelChange@NotPlaying"},
     S::NotPlaying,
     5},
    {"JumpToZero", From::NotPlaying, [](LM& m) { m.GoToLevelImmediate(0); }, {}, S::NotPlaying, 1},
    {"NextLater", From::NotPlaying, [](LM& m) { m.GoToNextLevel(false); }, {}, S::NotPlaying, 1},
    {"NextNow",
     From::NotPlaying,
     [](LM& m) { m.GoToNextLevel(true); },
     {"LevelChange@NotPlaying"},
     S::NotPlaying,
     2},
};

class LevelTransitionTest : public LevelTest, public ::testing::WithParamInterface<Transition> {};

TEST_P(LevelTransitionTest, RaisesItsEventsInOrder) {
    const Transition& t = GetParam();
    LevelManager& manager = AddManager();
    Record(manager);
    Reach(manager, t.from);
    // Drops what Reach raised, so that the comparison sees the events of the one operation.
    events.clear();
    t.operation(manager);
    EXPECT_EQ(events, t.events);
    EXPECT_EQ(manager.LevelState(), t.state);
    EXPECT_EQ(manager.Level(), t.level);
    // A store without a level reads as 1, which suits rows that never leave level 1. For
    // StartWhenWon the level is 1 but saved is 2, as the win in Reach has already written the next
    // level.
    EXPECT_EQ(store.GetInt("Level", 1), t.saved ? t.saved : t.level);
}

// The row's name becomes part of the test's name, so names must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Operations, LevelTransitionTest, ::testing::ValuesIn(kTransitions),
                         [](const auto& info) { return std::string(info.param.name); });

// Subscribes when enabled and unsubscribes when disabled, as the game's listeners do.
class InitListener : public engine::Component {
public:
    // Has to be set before the first OnLevelInit, since the handler writes through it unchecked.
    std::vector<std::string>* log = nullptr;
    // Looks for a manager once, on enabling: a listener enabled before the manager exists stays
    // unsubscribed until it is enabled again.
    void OnEnable() override {
        if (LM* manager = LM::Instance()) {
            manager->OnLevelInit.Add(this, &InitListener::OnLevelInit);
        }
    }
    void OnDisable() override {
        if (LM* manager = LM::Instance()) {
            manager->OnLevelInit.Remove(this, &InitListener::OnLevelInit);
        }
    }
    void OnLevelInit() { log->push_back("listener init"); }
};

TEST_F(LevelTest, InitialisesItselfBeforeItsFirstFrame) {
    LevelManager& manager = AddManager();
    auto& listener = Make("Listener").AddComponent<InitListener>();
    listener.log = &events;
    Record(manager);
    EXPECT_EQ(LevelManager::Instance(), &manager);
    EXPECT_EQ(manager.LevelState(), State::Playing);
    EXPECT_TRUE(events.empty());

    Frames(1);
    EXPECT_EQ(world.GetTime().TargetFrameRate(), 60);
    EXPECT_EQ(manager.LevelState(), State::NotPlaying);
    // The listener was enabled before Record subscribed, and handlers run in the order they were
    // added, so its line comes ahead of the recorded one.
    EXPECT_EQ(events, (Strings{"State:NotPlaying", "listener init", "Init@NotPlaying"}));

    Frames(30);
    EXPECT_EQ(events.size(), 3u);  // once only
    // Disabling unsubscribes the listener, and a repeated Initialize changes no state, so the
    // three events grow by the recorded Init alone, to four.
    listener.SetEnabled(false);
    manager.Initialize();
    EXPECT_EQ(events.back(), "Init@NotPlaying");
    EXPECT_EQ(events.size(), 4u);
}

TEST_F(LevelTest, PreloadingLeavesTheInitialisationToThePreloader) {
    // A static flag, set before the manager is added: the manager still sets the frame rate in its
    // first frame but leaves Initialize to someone else. It outlives this manager, so a test that
    // sets it must not let it leak into the next one.
    LevelManager::PauseInitialisationDueToPreloading = true;
    LevelManager& manager = AddManager();
    Record(manager);
    Frames(10);
    EXPECT_EQ(world.GetTime().TargetFrameRate(), 60);
    EXPECT_EQ(manager.LevelState(), State::Playing);
    EXPECT_TRUE(events.empty());
    manager.Initialize();
    EXPECT_EQ(events, (Strings{"State:NotPlaying", "Init@NotPlaying"}));
}

TEST_F(LevelTest, AWholeLevelCycleAdvancesAndSavesTheLevel) {
    // Written before the manager is added, because the manager takes its level from the store: it
    // starts at 4 here.
    store.SetInt("Level", 4);
    LevelManager& manager = AddManager();
    EXPECT_EQ(manager.Level(), 4);
    Frames(1);
    manager.StartLevel();
    Frames(5);
    manager.WinLevel();
    EXPECT_TRUE(manager.shouldCompleteLevelOnLevelComplete);
    // Saved at the win already, so that a run ended on the win screen keeps it; the current
    // level and its listeners wait for the confirmation.
    EXPECT_EQ(store.GetInt("Level", 1), 5);
    EXPECT_EQ(manager.Level(), 4);
    manager.CompleteLevel();
    EXPECT_EQ(manager.Level(), 5);
    // Completing must not count a second time on top of the save made at the win: the store stays
    // at 5 and does not go to 6.
    EXPECT_EQ(store.GetInt("Level", 1), 5);
    EXPECT_FALSE(manager.shouldCompleteLevelOnLevelComplete);
    EXPECT_EQ(manager.LevelState(), State::NotPlaying);
}

TEST_F(LevelTest, WithoutAdvanceOnWinCompletingKeepsTheLevel) {
    LevelManager& manager = AddManager();
    // Has to be off before the win, because it is the win that marks the advance as pending.
    manager.GoToNextLevelOnLevelWin = false;
    Reach(manager, From::Won);
    EXPECT_FALSE(manager.shouldCompleteLevelOnLevelComplete);
    manager.CompleteLevel();
    EXPECT_EQ(manager.Level(), 1);
}

TEST_F(LevelTest, ALossClearsAPendingAdvance) {
    LevelManager& manager = AddManager();
    Reach(manager, From::Playing);
    manager.GoToNextLevel(false);
    // The loss drops the advance asked for a line earlier, so neither completing nor quitting
    // finds anything to carry out and the level stays 1 in both places.
    manager.LoseLevel();
    EXPECT_FALSE(manager.shouldCompleteLevelOnLevelComplete);
    manager.CompleteLevel();
    EXPECT_EQ(manager.Level(), 1);
    world.Quit();
    EXPECT_EQ(store.GetInt("Level", 1), 1);
}

TEST_F(LevelTest, GoingBackAtLevelOneStillClearsThePendingAdvance) {
    LevelManager& manager = AddManager();
    manager.GoToNextLevel(false);
    // Level 1 is the lowest, so the level stays, but the call still cancels the pending advance.
    // From level 3 the same call goes down to 2.
    manager.GoToPreviousLevelImmediate();
    EXPECT_EQ(manager.Level(), 1);
    EXPECT_FALSE(manager.shouldCompleteLevelOnLevelComplete);
    manager.GoToLevelImmediate(3);
    manager.GoToPreviousLevelImmediate();
    EXPECT_EQ(manager.Level(), 2);
}

TEST_F(LevelTest, ProgressGoesThroughTheTracker) {
    LevelManager& manager = AddManager();
    int changes = 0;
    manager.OnProgressChange.Add([&] { ++changes; });
    // Progress is capped at 1, so 1.5 reads back as 1. Both ways of setting it raise one change,
    // which makes two in the end.
    manager.UpdateProgress(1.5f);
    EXPECT_FLOAT_EQ(manager.Progress(), 1.0f);
    manager.SetProgress(0.25f);
    EXPECT_FLOAT_EQ(manager.LevelTracker().Progress(), 0.25f);
    EXPECT_EQ(changes, 2);
    // Levels start at 1: setting 0 leaves the level at 1, while 6 is accepted and reaches the
    // tracker.
    manager.SetLevel(0);
    EXPECT_EQ(manager.Level(), 1);
    manager.SetLevel(6);
    EXPECT_EQ(manager.LevelTracker().Level(), 6);
}

// Start is raised before the change to Playing and Win after the change to Won. A handler that
// calls back is judged by the state at that moment, so neither nested call takes effect here.
TEST_F(LevelTest, AListenerThatCallsBackSeesTheStateOfThatStep) {
    LevelManager& manager = AddManager();
    manager.OnLevelStart.Add([&] { manager.WinLevel(); });  // ignored: still NotPlaying
    manager.OnLevelWin.Add([&] { manager.LoseLevel(); });   // ignored: already Won
    Reach(manager, From::Playing);
    EXPECT_EQ(manager.LevelState(), State::Playing);
    manager.WinLevel();
    EXPECT_EQ(manager.LevelState(), State::Won);
}

TEST_F(LevelTest, OnlyOneStateListenerRunPerChange) {
    LevelManager& manager = AddManager();
    std::vector<State> seen;
    const auto id = manager.OnLevelStateChanged.Add([&](State s) { seen.push_back(s); });
    Reach(manager, From::Won);
    manager.OnLevelStateChanged.Remove(id);
    manager.CompleteLevel();  // no listeners: nothing to raise
    EXPECT_EQ(seen, (std::vector<State>{State::NotPlaying, State::Playing, State::Won}));
    // Pins the numeric values, so that reordering the enumerators fails here.
    EXPECT_EQ(static_cast<int>(State::NotPlaying), 4);
    EXPECT_EQ(static_cast<int>(State::Lost), 3);
}

// Quitting runs the application-quit handlers: a won level that was never confirmed, or an
// advance asked for later, still moves the saved level on.
class QuitTest : public LevelTest {
protected:
    void SetUp() override {
        // Prefs keeps using whichever store is bound, so the tests of this fixture write to the
        // folder and not to the plain store of the base fixture.
        onDisk = std::make_unique<engine::KeyValueStore>(folder.Path());
        engine::Prefs::Bind(*onDisk);
    }
    // Binds the base fixture's store again before onDisk is destroyed, so that Prefs is not left
    // with a store that is gone.
    void TearDown() override { engine::Prefs::Bind(store); }

    // A new store on the same folder, as the next run of the game opens it.
    int SavedLevelAfterRestart() {
        // The first store is destroyed before another opens the same folder, so the level read
        // back comes from disk and not from memory. After this call the test has no store of its
        // own left to write to.
        onDisk.reset();
        engine::KeyValueStore reopened(folder.Path());
        engine::PrefsBinding rebinding(reopened);
        engine::World next;
        auto& manager = next.CreateObject("LevelManager").AddComponent<LevelManager>();
        return manager.Level();
    }

    // Runs `play` in a new process of its own on the same folder (a fresh world with a level
    // manager, two frames in), as another run of the game would, and gives its wait status.
    int PlayInAnotherProcess(const std::function<void(engine::World&, LevelManager&)>& play) {
        // The parent gives up its store first, leaving the child as the one user of the folder
        // while it runs.
        onDisk.reset();
        return RunInChildProcess([&] {
            engine::KeyValueStore file(folder.Path());
            engine::PrefsBinding childBinding(file);
            engine::World game;
            auto& manager = game.CreateObject("LevelManager").AddComponent<LevelManager>();
            // Lets the manager initialise itself, so that play can call StartLevel straight away.
            game.StepFrames(2);
            play(game, manager);
        });
    }

    // Declared before onDisk and so destroyed after it: the store closes while its folder still
    // exists.
    TempFolder folder;
    std::unique_ptr<engine::KeyValueStore> onDisk;
};

TEST_F(QuitTest, QuittingWhenWonAdvancesTheSavedLevel) {
    LevelManager& manager = AddManager();
    Frames(1);
    manager.StartLevel();
    manager.WinLevel();
    world.Quit();
    // Quitting carries out the pending advance as a confirmation would, once: level 1 becomes 2,
    // and the flag is cleared.
    EXPECT_EQ(manager.Level(), 2);
    EXPECT_FALSE(manager.shouldCompleteLevelOnLevelComplete);
    EXPECT_EQ(SavedLevelAfterRestart(), 2);
}

// A phone ends the game on the win screen without any quit call: the advance is on disk.
TEST_F(QuitTest, ARunKilledOnTheWinScreenStartsAtTheNextLevel) {
    SKIP_WITHOUT_PROCESSES();
    const int status = PlayInAnotherProcess([](engine::World& game, LevelManager& manager) {
        manager.GoToLevelImmediate(6);
        manager.StartLevel();
        manager.WinLevel();
        game.StepFrames(2);
        // SIGKILL cannot be caught, so no destructor or quit handler runs in the child; the 7
        // found afterwards was written at the win on level 6.
        raise(SIGKILL);
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(SavedLevelAfterRestart(), 7);
}

TEST_F(LevelTest, TheLastLevelNumberIsPlayedAgainInsteadOfOverflowing) {
    LevelManager& manager = AddManager();
    // One more than this value does not fit an int, so both the save at the win and the completion
    // must keep the number as it is.
    manager.GoToLevelImmediate(std::numeric_limits<int>::max());
    Reach(manager, From::Won);
    manager.CompleteLevel();
    EXPECT_EQ(manager.Level(), std::numeric_limits<int>::max());
    EXPECT_EQ(store.GetInt("Level"), std::numeric_limits<int>::max());
}

TEST_F(QuitTest, QuittingAfterALaterAdvanceAdvancesTheSavedLevel) {
    LevelManager& manager = AddManager();
    manager.GoToLevelImmediate(7);
    // The jump has saved 7 at once, but the advance is just noted; quitting turns it into 8.
    manager.GoToNextLevel(false);
    world.Quit();
    EXPECT_EQ(SavedLevelAfterRestart(), 8);
}

TEST_F(QuitTest, QuittingWithoutAPendingAdvanceKeepsTheLevel) {
    LevelManager& manager = AddManager();
    Frames(1);
    manager.StartLevel();
    world.Quit();
    EXPECT_EQ(SavedLevelAfterRestart(), 1);
}

TEST_F(QuitTest, TheSavedLevelSurvivesANewProcess) {
    SKIP_WITHOUT_PROCESSES();
    const int status = PlayInAnotherProcess([](engine::World&, LevelManager& manager) {
        manager.GoToLevelImmediate(3);
        manager.StartLevel();
        manager.WinLevel();
        manager.CompleteLevel();
        // Leaves the child without running destructors, so level 4 has to be on disk already. The
        // exit code tells the parent whether the child's manager had reached it.
        _exit(manager.Level() == 4 ? 0 : 1);
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(SavedLevelAfterRestart(), 4);
}

}  // namespace

namespace {

// The start-up of a headless run: a game scene whose builder adds the level manager.
TEST_F(LevelTest, AGameSceneWithTheManagerRunsHeadless) {
    // Set before the scene is built, since the manager reads its level when it is added.
    engine::Prefs::SetInt("Level", 3);  // as a start level given on the command line
    world.RegisterScene({"Game", 1, [](engine::World& w, engine::Scene&) {
                             w.CreateObject("LevelManager").AddComponent<LevelManager>();
                         }});
    world.LoadScene(1);
    world.StepFrames(10);
    LevelManager* manager = LevelManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->LevelState(), State::NotPlaying);
    EXPECT_EQ(manager->Level(), 3);
    // The manager's object sits in the persistent scene although the builder of Game created it,
    // so it does not go away with that scene.
    EXPECT_EQ(manager->GetSceneObject().GetScene(), &world.PersistentScene());
    world.Quit();
    EXPECT_EQ(store.GetInt("Level"), 3);
}

}  // namespace
