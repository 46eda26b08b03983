#pragma once
#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/math/FloatCurve.h"
#include "game/core/SceneSingleton.h"
#include "game/effects/CameraImpulseType.h"
#include "game/effects/EffectTemplate.h"
#include "game/effects/PopUpSpace.h"
#include "game/effects/RewardEntityComponents.h"
#include "game/effects/TextPopUp.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The one place gameplay asks for visual feedback: camera shakes, text pop-ups, reward bursts
// and confetti. Pop-ups and reward entities come from a default template or a numbered custom
// one; -1 (or any index that names no usable custom template) asks for the default.
class EffectsManager : public Devavuzavez::Core::SceneSingleton<EffectsManager> {
public:
    using CameraImpulseType = ::CameraImpulseType;
    enum class ConfettiType : int32_t {
        Confetti_1 = 0,
        Confetti_2 = 1,
        Confetti_3 = 2,
        Confetti_4 = 3
    };

    template <class T>
    class PopUpOptionsBase {
    public:
        Devavuzavez::Effects::EffectTemplate<T> defaultTemplate;
        std::vector<Devavuzavez::Effects::EffectTemplate<T>> customTemplates;

    protected:
        PopUpOptionsBase() = default;
    };

    class TextPopUpOptions : public PopUpOptionsBase<Devavuzavez::Effects::TextPopUp> {
    public:
        engine::FloatCurve fadeOutCurve;
        const engine::FloatCurve& FadeOutCurve() const { return fadeOutCurve; }
    };

    class RewardMachineOptions
        : public PopUpOptionsBase<Devavuzavez::Effects::RewardEntityComponents> {};

    struct Confetti {
        EffectsManager::ConfettiType confettiType = EffectsManager::ConfettiType::Confetti_1;
        Devavuzavez::Effects::EffectTemplate<engine::SceneObject> template_;

        EffectsManager::ConfettiType ConfettiType() const { return confettiType; }
        const Devavuzavez::Effects::EffectTemplate<engine::SceneObject>& Template() const {
            return template_;
        }
    };

    // Raised by ShakeCamera; the camera impulse controller listens while it is enabled.
    static inline engine::Event<CameraImpulseType>& _cameraShake = CameraShakeEvent();

    // Text Popups
    TextPopUpOptions textPopUpOptions;
    // Reward Machine
    RewardMachineOptions rewardMachineOptions;
    // Confetti
    std::vector<Confetti> confettis;

    const TextPopUpOptions& GetTextPopUpOptions() const { return textPopUpOptions; }
    const RewardMachineOptions& GetTRewardmachineoptins() const { return rewardMachineOptions; }

    void ShakeCamera(CameraImpulseType impulseType);

    void ShowTextScreenSpace(std::string_view text, int templateIndex);
    void ShowTextScreenSpace(std::string_view text, const engine::Color& color, int templateIndex);
    void ShowTextScreenSpace(std::string_view text, glm::vec2 position, int templateIndex);
    void ShowTextScreenSpace(std::string_view text, const engine::Color& color, glm::vec2 position,
                             int templateIndex);
    void ShowTextWorldSpace(std::string_view text, const glm::vec3& worldposition,
                            int templateIndex);
    void ShowTextWorldSpace(std::string_view text, const glm::vec3& worldposition,
                            const engine::Color& color, int templateIndex);

    void ShowRewardBurstScreenSpace(int count, std::optional<glm::vec2> spawnPoint = std::nullopt,
                                    std::optional<glm::vec2> destination = std::nullopt,
                                    int templateIndex = -1);
    void ShowRewardBurstWorldSpace(int count, std::optional<glm::vec3> spawnPoint = std::nullopt,
                                   std::optional<glm::vec2> destination = std::nullopt,
                                   int templateIndex = -1);
    // A reward of a burst reached the counter: one coin more on the score.
    static void CoinLanded();

    // A copy of the type's confetti as a root object at the template's own placement; it ends
    // itself. Does nothing for a type without an entry (the game never asks for one).
    void PlayConfetti(ConfettiType type);

    template <class T>
    static const Devavuzavez::Effects::EffectTemplate<T>& TryGetPopUpTemplate(
        int templateIndex, const PopUpOptionsBase<T>& templatesData);

protected:
    void Awake() override;

private:
    void ShowText(Devavuzavez::Effects::PopUpSpace space, std::string_view text,
                  const glm::vec3& position, std::optional<glm::vec4> color, int templateIndex);

    std::unordered_map<int32_t, Devavuzavez::Effects::EffectTemplate<engine::SceneObject>>
        m_confettiTemplates;
};

namespace Devavuzavez::Effects::detail {
void WarnPopUpNotAssigned();
}

template <class T>
const Devavuzavez::Effects::EffectTemplate<T>& EffectsManager::TryGetPopUpTemplate(
    int templateIndex, const PopUpOptionsBase<T>& templatesData) {
    if (templateIndex < 0) {
        return templatesData.defaultTemplate;
    }
    const auto index = static_cast<size_t>(templateIndex);
    if (index >= templatesData.customTemplates.size()) {
        return templatesData.defaultTemplate;
    }
    if (!templatesData.customTemplates[index]) {
        Devavuzavez::Effects::detail::WarnPopUpNotAssigned();
        return templatesData.defaultTemplate;
    }
    return templatesData.customTemplates[index];
}
