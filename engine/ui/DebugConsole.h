#pragma once
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace engine::ui {

// The in-game debug console: the engine log, status lines and buttons the game registers
// (the engine knows nothing of levels). It is shown while its object is active and the
// component enabled, and drawn with Dear ImGui over everything in RenderDebug. It collects
// log lines from its creation on, also while hidden.
//   auto& console = world.CreateObject("Console").AddComponent<engine::ui::DebugConsole>();
//   console.AddStatus("Level", [] { return std::to_string(level); });
//   console.AddButton("Next level", [] { GoToNextLevel(); });
//   console.GetSceneObject().SetActive(false);   // hidden until toggled
class DebugConsole : public Component {
public:
    DebugConsole();
    ~DebugConsole() override;

    size_t maxLines = 500;

    const std::deque<LogLine>& Lines() const { return m_lines; }
    void Clear() { m_lines.clear(); }

    void AddStatus(std::string label, std::function<std::string()> value);
    void AddButton(std::string label, std::function<void()> onClick);
    // "label: value" for every status, as drawn.
    std::vector<std::string> StatusLines() const;
    // Runs the button with that label as a click would; false when there is none.
    bool PressButton(std::string_view label);

    bool IsShown() const { return IsLive(); }
    // The console's window; call inside an ImGui frame.
    void Draw();

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Status {
        std::string label;
        std::function<std::string()> value;
    };
    struct Button {
        std::string label;
        std::function<void()> onClick;
    };

    void Append(LogLevel level, std::string_view message);

    std::deque<LogLine> m_lines;
    std::vector<Status> m_statuses;
    std::vector<Button> m_buttons;
    int m_listener = 0;
    bool m_scrollToBottom = true;
};

// Draws the shown console of a world with Dear ImGui (its SDL2 and OpenGL3 backends). It needs
// the window and GL context the platform made; without them the console is not drawn.
//   world.GetSystem<engine::ui::DebugConsoleSystem>().SetWindow(window.Handle(),
//                                                               window.Context());
// Window events reach ImGui through an SDL event watch installed by SetWindow.
class DebugConsoleSystem : public WorldSystem {
public:
    explicit DebugConsoleSystem(World& world);
    ~DebugConsoleSystem() override;
    DebugConsoleSystem(const DebugConsoleSystem&) = delete;
    DebugConsoleSystem& operator=(const DebugConsoleSystem&) = delete;

    void SetWindow(SDL_Window* window, void* glContext);
    // Hands an event to ImGui; true when the console wants the mouse or keyboard for it.
    bool HandleEvent(const SDL_Event& event);
    // The console drawn this frame, if any.
    DebugConsole* ShownConsole() const;
    size_t FramesDrawn() const { return m_framesDrawn; }

    void RenderDebug() override;

private:
    friend class DebugConsole;
    void Register(DebugConsole& console);
    void Unregister(DebugConsole& console);
    bool EnsureImGui();
    void ShutdownImGui();
    static int EventWatch(void* self, SDL_Event* event);

    std::vector<DebugConsole*> m_consoles;
    SDL_Window* m_window = nullptr;
    void* m_glContext = nullptr;
    void* m_imgui = nullptr;  // ImGuiContext
    bool m_watching = false;
    size_t m_framesDrawn = 0;
};

}  // namespace engine::ui
