/*
 * Turns gameplay's requests for shakes, text, rewards and confetti into calls on the systems that
 * show them. Shakes go out through the shared event, text and reward bursts go to their managers
 * with a chosen template, and confetti is copied from a map filled in Awake. World positions are
 * projected to the screen before they are handed on. A request whose manager, listener or confetti
 * entry is absent shows nothing.
 */
#include "game/effects/EffectsManager.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "game/effects/CameraManager.h"
#include "game/effects/PopUpManager.h"
#include "game/effects/RewardMachine.h"
#include "game/ui/ScoreManager.h"

using Devavuzavez::Effects::PopUpSpace;

namespace Devavuzavez::Effects::detail {

void WarnPopUpNotAssigned() {
    engine::Log::Warning(
        "Pop up is not assigned in the inspector! The default template will be used.");
}

}  // namespace Devavuzavez::Effects::detail

namespace {

// The camera through which world positions reach the screen: the camera manager's, else the
// main camera. Without either a world position lands on screen point (0, 0).
glm::vec3 WorldToScreen(const glm::vec3& worldPosition) {
    engine::Camera* camera = nullptr;
    if (auto* manager = Devavuzavez::Core::CameraManager::Instance()) {
        camera = manager->ActiveCamera.Get();
    }
    // Also reached when the camera manager exists but names no camera.
    if (!camera) {
        camera = engine::Camera::Main();
    }
    return camera ? camera->WorldToScreenPoint(worldPosition) : glm::vec3(0.0f);
}

}  // namespace

void EffectsManager::Awake() {
    SceneSingleton<EffectsManager>::Awake();
    for (const Confetti& confetti : confettis) {
        // If a type is listed twice, the later entry replaces the earlier one.
        m_confettiTemplates[static_cast<int32_t>(confetti.ConfettiType())] = confetti.Template();
    }
}

void EffectsManager::ShakeCamera(CameraImpulseType impulseType) {
    if (_cameraShake.ListenerCount() > 0) {
        _cameraShake.Invoke(impulseType);
    }
}

void EffectsManager::ShowText(PopUpSpace space, std::string_view text, const glm::vec3& position,
                              std::optional<glm::vec4> color, int templateIndex) {
    // The template is resolved before the manager is looked up, so the warning about an empty
    // custom slot is logged even when no pop-up can be shown.
    const auto& popUpTemplate = TryGetPopUpTemplate(templateIndex, textPopUpOptions);
    if (auto* popUps = Devavuzavez::Effects::PopUpManager::Instance()) {
        popUps->PopUp(space, text, position, popUpTemplate, color);
    }
}

void EffectsManager::ShowTextScreenSpace(std::string_view text, int templateIndex) {
    ShowText(PopUpSpace::Screen, text, glm::vec3(0.0f), std::nullopt, templateIndex);
}

void EffectsManager::ShowTextScreenSpace(std::string_view text, const engine::Color& color,
                                         int templateIndex) {
    ShowText(PopUpSpace::Screen, text, glm::vec3(0.0f), glm::vec4(color), templateIndex);
}

void EffectsManager::ShowTextScreenSpace(std::string_view text, glm::vec2 position,
                                         int templateIndex) {
    ShowText(PopUpSpace::Screen, text, {position.x, position.y, 0.0f}, std::nullopt, templateIndex);
}

void EffectsManager::ShowTextScreenSpace(std::string_view text, const engine::Color& color,
                                         glm::vec2 position, int templateIndex) {
    ShowText(PopUpSpace::Screen, text, {position.x, position.y, 0.0f}, glm::vec4(color),
             templateIndex);
}

void EffectsManager::ShowTextWorldSpace(std::string_view text, const glm::vec3& worldposition,
                                        int templateIndex) {
    // ShowText passes its position on unchanged in both spaces, so the world position is projected
    // here, at the moment of the call.
    ShowText(PopUpSpace::World, text, WorldToScreen(worldposition), std::nullopt, templateIndex);
}

void EffectsManager::ShowTextWorldSpace(std::string_view text, const glm::vec3& worldposition,
                                        const engine::Color& color, int templateIndex) {
    ShowText(PopUpSpace::World, text, WorldToScreen(worldposition), glm::vec4(color),
             templateIndex);
}

void EffectsManager::CoinLanded() {
    // Each reward is a coin, counted as it lands in the counter.
    if (ScoreManager* score = ScoreManager::Instance()) {
        // The score is read afresh for each coin, so a landing adds to whatever the value is by
        // then: 7 becomes 8.
        score->SetScore(score->Score() + 1);
    }
}

void EffectsManager::ShowRewardBurstScreenSpace(int count, std::optional<glm::vec2> spawnPoint,
                                                std::optional<glm::vec2> destination,
                                                int templateIndex) {
    const glm::vec2 from = spawnPoint.value_or(glm::vec2(0.0f));
    const auto& entity = TryGetPopUpTemplate(templateIndex, rewardMachineOptions);
    // CoinLanded goes along as the callback, so the score is not raised here but as coins arrive.
    if (auto* machine = Devavuzavez::Effects::RewardMachine::Instance()) {
        machine->ShowRewardBurst(PopUpSpace::Screen, entity, from, count, destination,
                                 &EffectsManager::CoinLanded);
    }
}

void EffectsManager::ShowRewardBurstWorldSpace(int count, std::optional<glm::vec3> spawnPoint,
                                               std::optional<glm::vec2> destination,
                                               int templateIndex) {
    // An absent spawn point skips the projection: it means screen point (0, 0), as in the screen
    // version, not the world's origin.
    const glm::vec3 from = spawnPoint ? WorldToScreen(*spawnPoint) : glm::vec3(0.0f);
    const auto& entity = TryGetPopUpTemplate(templateIndex, rewardMachineOptions);
    if (auto* machine = Devavuzavez::Effects::RewardMachine::Instance()) {
        machine->ShowRewardBurst(PopUpSpace::World, entity, {from.x, from.y}, count, destination,
                                 &EffectsManager::CoinLanded);
    }
}

void EffectsManager::PlayConfetti(ConfettiType type) {
    // find adds nothing for an unknown type, where operator[] would store an empty template. The
    // second test below catches an entry whose template is empty.
    const auto found = m_confettiTemplates.find(static_cast<int32_t>(type));
    if (found == m_confettiTemplates.end() || !found->second) {
        return;
    }
    found->second.Instantiate(nullptr);
}
