/*
 * Collects engine log lines into a bounded list and draws them, with status lines and buttons, in
 * a Dear ImGui window. A console listens to the log from its constructor to its destructor, while
 * enabling and disabling only add it to or remove it from the system's list. The system creates
 * ImGui lazily, on a RenderDebug call that has a console to show and the right GL context current,
 * then wraps the console's Draw in one ImGui frame. Input takes another path: an SDL event watch
 * feeds HandleEvent, which ignores events until ImGui exists.
 */
#include "engine/ui/DebugConsole.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <algorithm>

namespace engine::ui {

namespace {

// A console can outlive the log: a template's own copy of one lives in the asset database,
// which may be torn down at exit after the log's listener list is gone. This marker is made
// just after that list, so it goes just before it; a console that dies later leaves the list
// alone.
bool g_logGone = false;  // a plain flag: it outlives every static object

struct LogLifetime {
    LogLifetime() {
        // Adding and removing an empty listener forces the list into being before this constructor
        // ends; statics are destroyed in the reverse order of their completed construction.
        Log::RemoveListener(Log::AddListener([](LogLevel, std::string_view) {}));
    }
    ~LogLifetime() { g_logGone = true; }
    static void Ensure() { static LogLifetime lifetime; }
};

}  // namespace

DebugConsole::DebugConsole() {
    LogLifetime::Ensure();
    // The listener captures this, so it has to be removed before the console's memory goes, which
    // the destructor does.
    m_listener = Log::AddListener(
        [this](LogLevel level, std::string_view message) { Append(level, message); });
}

DebugConsole::~DebugConsole() {
    if (!g_logGone) {
        Log::RemoveListener(m_listener);
    }
}

void DebugConsole::Append(LogLevel level, std::string_view message) {
    m_lines.push_back(LogLine{level, std::string(message)});
    // A loop, not a single pop, so that lowering maxLines takes full effect at the next message;
    // with 0 no line is kept.
    while (m_lines.size() > maxLines) {
        m_lines.pop_front();
    }
}

void DebugConsole::AddStatus(std::string label, std::function<std::string()> value) {
    m_statuses.push_back({std::move(label), std::move(value)});
}

void DebugConsole::AddButton(std::string label, std::function<void()> onClick) {
    m_buttons.push_back({std::move(label), std::move(onClick)});
}

std::vector<std::string> DebugConsole::StatusLines() const {
    std::vector<std::string> lines;
    for (const Status& status : m_statuses) {
        lines.push_back(status.label + ": " + (status.value ? status.value() : std::string()));
    }
    return lines;
}

// The first button with a matching label wins. A button whose callback is empty still counts as
// found and returns true.
bool DebugConsole::PressButton(std::string_view label) {
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons[i].label == label) {
            // A copy: the callback may add buttons.
            const std::function<void()> onClick = m_buttons[i].onClick;
            if (onClick) {
                onClick();
            }
            return true;
        }
    }
    return false;
}

void DebugConsole::OnEnable() {
    GetWorld().GetSystem<DebugConsoleSystem>().Register(*this);
}

void DebugConsole::OnDisable() {
    // The system may be absent here, so it is looked up by pointer and a null result is simply
    // skipped.
    if (auto* system = GetWorld().FindSystem<DebugConsoleSystem>()) {
        system->Unregister(*this);
    }
}

void DebugConsole::Draw() {
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.03f, io.DisplaySize.y * 0.03f),
                            ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(io.DisplaySize.x * 0.94f, io.DisplaySize.y * 0.5f),
                             ImGuiCond_FirstUseEver);
    // ImGui requires End after every Begin, even when Begin returns false because the window is
    // collapsed.
    if (!ImGui::Begin("Console")) {
        ImGui::End();
        return;
    }
    for (const Status& status : m_statuses) {
        const std::string value = status.value ? status.value() : std::string();
        ImGui::Text("%s: %s", status.label.c_str(), value.c_str());
    }
    // Indexed because a click may add buttons and reallocate the vector, which would invalidate
    // iterators. The size is read again on each pass, so added buttons appear in the same frame.
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        if (i > 0) {
            ImGui::SameLine();
        }
        if (ImGui::Button(m_buttons[i].label.c_str())) {
            PressButton(m_buttons[i].label);
        }
    }
    if (!m_buttons.empty()) {
        ImGui::SameLine();
    }
    if (ImGui::Button("Clear")) {
        Clear();
    }
    ImGui::Separator();
    ImGui::BeginChild("Log", ImVec2(0, 0), false, ImGuiWindowFlags_HorizontalScrollbar);
    for (const LogLine& line : m_lines) {
        ImVec4 color(0.85f, 0.85f, 0.85f, 1.0f);
        if (line.level == LogLevel::Warning) {
            color = ImVec4(1.0f, 0.8f, 0.3f, 1.0f);
        } else if (line.level == LogLevel::Error) {
            color = ImVec4(1.0f, 0.4f, 0.4f, 1.0f);
        } else if (line.level == LogLevel::Debug) {
            color = ImVec4(0.6f, 0.6f, 0.6f, 1.0f);
        }
        // The message goes through "%s" so that percent signs in log text are not read as format
        // specifiers.
        ImGui::TextColored(color, "%s", line.message.c_str());
    }
    // Follow new lines while the view is at the bottom.
    if (m_scrollToBottom || ImGui::GetScrollY() >= ImGui::GetScrollMaxY()) {
        // Aligns the end of the last line with the bottom of the view. m_scrollToBottom starts
        // true, so the first full draw jumps to the newest line.
        ImGui::SetScrollHereY(1.0f);
        m_scrollToBottom = false;
    }
    ImGui::EndChild();
    ImGui::End();
}

DebugConsoleSystem::DebugConsoleSystem(World& /*world*/) {}

DebugConsoleSystem::~DebugConsoleSystem() {
    // The watch holds a raw pointer to this system, so it has to go before the object does.
    if (m_watching) {
        SDL_DelEventWatch(&DebugConsoleSystem::EventWatch, this);
    }
    ShutdownImGui();
}

void DebugConsoleSystem::Register(DebugConsole& console) {
    if (std::find(m_consoles.begin(), m_consoles.end(), &console) == m_consoles.end()) {
        m_consoles.push_back(&console);
    }
}

void DebugConsoleSystem::Unregister(DebugConsole& console) {
    m_consoles.erase(std::remove(m_consoles.begin(), m_consoles.end(), &console), m_consoles.end());
}

// The console registered earliest is shown. With A then B enabled, A shows; disabling A brings up
// B, and enabling A again queues it behind B.
DebugConsole* DebugConsoleSystem::ShownConsole() const {
    return m_consoles.empty() ? nullptr : m_consoles.front();
}

void DebugConsoleSystem::SetWindow(SDL_Window* window, void* glContext) {
    if (window == m_window && glContext == m_glContext) {
        return;
    }
    // Runs before the members change, because ShutdownImGui compares the current GL context with
    // the old m_glContext.
    ShutdownImGui();
    m_window = window;
    m_glContext = glContext;
    if (m_window && !m_watching) {
        SDL_AddEventWatch(&DebugConsoleSystem::EventWatch, this);
        m_watching = true;
    } else if (!m_window && m_watching) {
        SDL_DelEventWatch(&DebugConsoleSystem::EventWatch, this);
        m_watching = false;
    }
}

int DebugConsoleSystem::EventWatch(void* self, SDL_Event* event) {
    static_cast<DebugConsoleSystem*>(self)->HandleEvent(*event);
    // SDL ignores the return value of an event watch, so the result of HandleEvent is not used
    // here and the event still reaches the queue.
    return 0;
}

bool DebugConsoleSystem::HandleEvent(const SDL_Event& event) {
    if (!m_imgui || !ShownConsole()) {
        return false;
    }
    // Each use of ImGui here swaps in the console's own context and restores the previous one, so
    // other ImGui users in the process keep theirs.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(static_cast<ImGuiContext*>(m_imgui));
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    bool wanted = false;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            // ImGui updates its capture flags in NewFrame, so the answer reflects the latest
            // frame, not this event.
            wanted = io.WantCaptureMouse;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
            wanted = io.WantCaptureKeyboard;
            break;
        default:
            break;
    }
    ImGui::SetCurrentContext(previous);
    return wanted;
}

bool DebugConsoleSystem::EnsureImGui() {
    if (m_imgui) {
        return true;
    }
    // The OpenGL backend makes its objects in the current context, so creation waits until the
    // context given to SetWindow is current.
    if (!m_window || !m_glContext || SDL_GL_GetCurrentContext() != m_glContext) {
        return false;
    }
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGuiContext* context = ImGui::CreateContext();
    ImGui::SetCurrentContext(context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing is written next to the game
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    const bool ok =
        ImGui_ImplSDL2_InitForOpenGL(m_window, m_glContext) &&
        ImGui_ImplOpenGL3_Init(epoxy_is_desktop_gl() ? "#version 330 core" : "#version 300 es");
    if (!ok) {
        Log::Error("the debug console cannot start Dear ImGui");
        ImGui::DestroyContext(context);
        ImGui::SetCurrentContext(previous);
        // Clearing the window stops a new attempt, and a new error line, every frame; the next
        // SetWindow call with a window allows another try.
        m_window = nullptr;
        return false;
    }
    m_imgui = context;
    ImGui::SetCurrentContext(previous);
    return true;
}

void DebugConsoleSystem::ShutdownImGui() {
    if (!m_imgui) {
        return;
    }
    ImGuiContext* context = static_cast<ImGuiContext*>(m_imgui);
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context);
    // The GL objects can only go while their context is current; otherwise they went with it.
    if (SDL_GL_GetCurrentContext() == m_glContext) {
        ImGui_ImplOpenGL3_Shutdown();
    }
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context);
    m_imgui = nullptr;
    // If the console's context was the current one it has just been destroyed, so restoring it
    // would leave a dangling pointer.
    ImGui::SetCurrentContext(previous == context ? nullptr : previous);
}

void DebugConsoleSystem::RenderDebug() {
    DebugConsole* console = ShownConsole();
    // The GL context is checked again because EnsureImGui returns early once ImGui exists, without
    // looking at it.
    if (!console || !EnsureImGui() || SDL_GL_GetCurrentContext() != m_glContext) {
        return;
    }
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(static_cast<ImGuiContext*>(m_imgui));
    // The backends go first: the SDL one supplies the display size and time step that
    // ImGui::NewFrame reads.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    console->Draw();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    ImGui::SetCurrentContext(previous);
    ++m_framesDrawn;
}

}  // namespace engine::ui
