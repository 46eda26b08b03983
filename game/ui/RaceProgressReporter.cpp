/*
 * Turns the riders' distances along their splines into mark positions on the race slider and into
 * the level's progress. OnLevelStart sorts the riders, measures a start and a finish distance for
 * each and registers a mark; AfterUpdate and the end of the level then go through Report, which
 * reads the distances again. An entry's index in m_riders is also its mark's index on the slider,
 * so both are filled in the same order. The slider has to be initialised before the marks are
 * registered, because its Initialize hides and recolours them.
 */
#include "game/ui/RaceProgressReporter.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/level/LevelManager.h"
#include "game/race/BaseCharacterBehaviour.h"
#include "game/race/FinishComponent.h"
#include "game/race/LevelBehaviour.h"
#include "game/race/RiderColors.h"
#include "game/race/RiderSlot.h"

#include <algorithm>

namespace Devavuzavez::Core {

namespace {

// The colour a rider wears on the track, for its mark on the race slider.
glm::vec4 MarkColor(BaseCharacterBehaviour& rider, int palette) {
    // The mark is white when the rider has no RiderColors or the lookup gives no palette.
    const auto* colors = rider.GetComponent<RiderColors>();
    const RiderPalette* worn = colors ? colors->Palette(palette) : nullptr;
    return worn ? worn->paint : glm::vec4(1.0f);
}

}  // namespace

float RaceProgressReporter::ShareOfTheWay(float start, float finish, float distance) {
    const float length = finish - start;
    // Negated so that a NaN length takes this branch too; it also keeps a zero length out of the
    // division below.
    if (!(length > 0.0f)) {
        return distance >= finish ? 1.0f : 0.0f;
    }
    // From 10 to 110, a distance of 35 gives 25 / 100 = 0.25, and a distance of 120 is held at 1.
    return std::clamp((distance - start) / length, 0.0f, 1.0f);
}

void RaceProgressReporter::OnEnable() {
    if (LevelManager* manager = LevelManager::Instance()) {
        manager->OnLevelInit.Add(this, &RaceProgressReporter::OnLevelInit);
        manager->OnLevelStart.Add(this, &RaceProgressReporter::OnLevelStart);
        manager->OnLevelStateChanged.Add(this, &RaceProgressReporter::OnLevelStateChanged);
    }
}

void RaceProgressReporter::OnDisable() {
    if (LevelManager* manager = LevelManager::Instance()) {
        manager->OnLevelInit.Remove(this, &RaceProgressReporter::OnLevelInit);
        manager->OnLevelStart.Remove(this, &RaceProgressReporter::OnLevelStart);
        manager->OnLevelStateChanged.Remove(this, &RaceProgressReporter::OnLevelStateChanged);
    }
    // With no entries Report returns at once, so after being enabled again the marks stay put
    // until the next level start.
    m_riders.clear();
}

LevelProgressPanel* RaceProgressReporter::Panel() const {
    return panel ? panel.Get() : LevelProgressPanel::Instance();
}

void RaceProgressReporter::OnLevelInit() {
    m_riders.clear();
    // -1 lies outside the range of shares, so the first share of a level, even 0, differs from it
    // and is passed on.
    m_reportedProgress = -1.0f;
}

void RaceProgressReporter::OnLevelStart() {
    // Cleared here as well, because leftover entries would shift every new rider to a wrong mark
    // index.
    m_riders.clear();
    m_reportedProgress = -1.0f;
    std::vector<RiderSlot*> slots;
    GetWorld().FindObjectsOfType(slots);
    // The bots' marks in their own order, whatever the scene order, and the player's last,
    // so that it is drawn on top of theirs.
    std::stable_sort(slots.begin(), slots.end(), [](const RiderSlot* a, const RiderSlot* b) {
        const bool pa = a->kind == RiderSlot::Kind::Player;
        const bool pb = b->kind == RiderSlot::Kind::Player;
        if (pa != pb) {
            return pb;
        }
        // Two players compare as equal, as a strict weak ordering requires, and the stable sort
        // keeps them in the order found.
        return pa ? false : a->botIndex < b->botIndex;
    });
    // The panel may be null: the riders are still recorded below, so the level's progress is
    // reported without any marks.
    LevelProgressPanel* target = Panel();
    // Every mark plain again: the player's may sit at another place this level.
    if (RaceProgressSlider* slider = target ? target->raceProgressSlider.Get() : nullptr) {
        for (const auto& handle : slider->Indicators()) {
            if (RaceIndicatorBehaviour* mark = handle.Get()) {
                mark->GetTransform().SetLocalScale(glm::vec3(1.0f));
                if (auto* ring = mark->GetComponent<engine::ui::Image>()) {
                    ring->SetColor(markRing);
                }
            }
        }
    }
    for (RiderSlot* slot : slots) {
        BaseCharacterBehaviour* rider = slot->Rider();
        if (!rider || !rider->splineFollower) {
            // A skipped rider uses up no index, so the marks in use stay contiguous.
            continue;
        }
        Entry entry;
        entry.rider = rider;
        entry.player = slot->kind == RiderSlot::Kind::Player;
        // Each rider is measured from where it stands now, so riders placed at different distances
        // all begin at share 0.
        entry.start = rider->splineFollower->Distance();
        entry.finish = entry.start;
        if (LevelBehaviour* referee = rider->levelBehaviour.Get()) {
            auto* finish = referee->GetSceneObject().FindInChildren<FinishComponent>(true);
            if (finish && finish->FinishController()) {
                entry.finish = finish->FinishController()->Distance();
                // A rider is over the line when it enters the trigger, at its near face.
                if (const auto* box = finish->GetComponent<engine::BoxCollider>()) {
                    const float depth = finish->GetTransform().LossyScale().z;
                    // The box is in local units, so its near face is scaled by the world depth:
                    // centre 0, size 2 and scale 3 put the line (0 - 1) * 3 = 3 units before the
                    // finish's own distance.
                    entry.finish += (box->center.z - 0.5f * box->size.z) * depth;
                }
            }
        }
        if (target) {
            const glm::vec4 color = MarkColor(*rider, entry.player ? 0 : slot->botIndex);
            // The size before the push_back below is the index this rider's entry is about to get.
            target->RegisterRaceIndicator(static_cast<int>(m_riders.size()), color, 0.0f);
        }
        if (target && entry.player) {
            // Comes after the registration, which may be what creates the mark at this index.
            MarkThePlayer(*target, static_cast<int>(m_riders.size()));
        }
        m_riders.push_back(entry);
    }
}

void RaceProgressReporter::MarkThePlayer(LevelProgressPanel& target, int index) {
    RaceProgressSlider* slider = target.raceProgressSlider.Get();
    if (!slider || index < 0 || index >= static_cast<int>(slider->Indicators().size())) {
        return;
    }
    RaceIndicatorBehaviour* mark = slider->Indicators()[static_cast<size_t>(index)].Get();
    if (!mark) {
        return;
    }
    // Changing the sibling order can change the order in which the slider's next Initialize finds
    // the marks, which is why OnLevelStart resets the look of each one.
    mark->GetTransform().SetAsLastSibling();
    mark->GetTransform().SetLocalScale(glm::vec3(playerMarkScale, playerMarkScale, 1.0f));
    if (auto* ring = mark->GetComponent<engine::ui::Image>()) {
        ring->SetColor(playerMarkRing);
    }
}

void RaceProgressReporter::OnLevelStateChanged(LevelManager::LevelStateType state) {
    // The race ends inside a physics step: the riders stand where they crossed the line.
    if (state == LevelManager::LevelStateType::Won || state == LevelManager::LevelStateType::Lost) {
        // Needed for Lost as well, since AfterUpdate does not report in that state.
        Report(true);
    }
}

void RaceProgressReporter::AfterUpdate() {
    LevelManager* manager = LevelManager::Instance();
    if (!manager) {
        return;
    }
    const auto state = manager->LevelState();
    const bool racing = state == LevelManager::LevelStateType::Playing;
    if (racing || state == LevelManager::LevelStateType::Won) {
        // After a win the marks keep moving, but the level's progress stays at the share written
        // on the state change.
        Report(racing);
    }
}

void RaceProgressReporter::Report(bool playerProgress) {
    LevelManager* manager = LevelManager::Instance();
    if (m_riders.empty() || !manager) {
        return;
    }
    LevelProgressPanel* target = Panel();
    for (size_t i = 0; i < m_riders.size(); ++i) {
        const Entry& entry = m_riders[i];
        BaseCharacterBehaviour* rider = entry.rider.Get();
        if (!rider || !rider->splineFollower) {
            // Skipped rather than erased, so that the later entries keep their mark indices.
            continue;
        }
        const float share =
            ShareOfTheWay(entry.start, entry.finish, rider->splineFollower->Distance());
        if (target) {
            target->UpdateRaceIndicatorProgress(static_cast<int>(i), share);
        }
        // The level's progress is the player's, up to the moment it wins.
        if (entry.player && playerProgress && share != m_reportedProgress) {
            // Remembering the share avoids repeated UpdateProgress calls while the player's share
            // stays the same.
            m_reportedProgress = share;
            manager->UpdateProgress(share);
        }
    }
}

}  // namespace Devavuzavez::Core
