#include "game/race/BotBehaviour.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/effects/SoundManager.h"
#include "game/level/LevelManager.h"
#include "game/race/AnimationController.h"
#include "game/race/EffectsController.h"
#include "game/race/LevelBehaviour.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

using Devavuzavez::Core::LevelManager;

namespace {

// A bot's knocks and jumps are heard from where it rides, below the player's own.
void PlayBotSound(GameSound sound, const engine::Transform& bot) {
    if (SoundManager* manager = SoundManager::Instance()) {
        manager->PlayAt(sound, bot.Position(), manager->botVolume);
    }
}

}  // namespace

void BotBehaviour::OnEnable() {
    mainCamera = engine::Camera::Main();
    isInput = true;
    changeDirectionTimer = engine::Random::Range(0.0f, changeDirectionDelay);
    if (LevelManager* manager = LevelManager::Instance()) {
        manager->OnLevelStart.Add(this, &BotBehaviour::OnBotLevelStart);
    }
    BaseCharacterBehaviour::OnEnable();
}

void BotBehaviour::OnDisable() {
    if (LevelManager* manager = LevelManager::Instance()) {
        manager->OnLevelStart.Remove(this, &BotBehaviour::OnBotLevelStart);
    }
    BaseCharacterBehaviour::OnDisable();
}

void BotBehaviour::OnBotLevelStart() {
    SetPlayerState(PlayerState::Ride);
    OnLevelStart();
}

void BotBehaviour::Update() {
    CheckGroundAndRotaion();
    const float deltaTime = engine::Time::DeltaTime();
    engine::Transform& self = GetTransform();
    engine::Transform* look = lookRotationYTransform.Get();
    switch (playerState) {
        case PlayerState::Ride:
        case PlayerState::Idle: {
            CheckPosition();
            VirtualInput();
            const glm::vec3 local = self.LocalPosition();
            self.SetLocalPosition(engine::Lerp(local, glm::vec3(currentTargetLocalX, local.y, 0.0f),
                                               deltaTime * turnSpeed));
            if (look) {
                const glm::vec3 goal(
                    std::clamp(currentTargetLocalX, -applyLocalXOffset, applyLocalXOffset),
                    look->LocalPosition().y, ClampedLookDistance());
                look->SetLocalPosition(engine::Lerp(look->LocalPosition(), goal,
                                                    deltaTime * rotationGOTurnMultiplier));
            }
            if (engine::Transform* holder = raycastObjectParent.Get()) {
                const glm::vec3 goal(currentTargetLocalX, holder->LocalPosition().y, 0.0f);
                holder->SetLocalPosition(
                    engine::Lerp(holder->LocalPosition(), goal, deltaTime * turnSpeed));
            }
            break;
        }
        case PlayerState::Hit:
        case PlayerState::Complete:
            if (look) {
                const glm::vec3 goal(self.LocalPosition().x, look->LocalPosition().y,
                                     ClampedLookDistance());
                look->SetLocalPosition(
                    engine::Lerp(look->LocalPosition(), goal,
                                 deltaTime * turnSpeed * rotationGOBackTurnMultiplier));
            }
            break;
        default:
            break;
    }
}

void BotBehaviour::CheckPosition() {
    const glm::vec3 here = GetTransform().Position();
    const engine::Transform* target = player.Get();
    const float normalTop = transportSettings->MaxSpeed;
    float top = normalTop;
    PlayerState state = PlayerState::Ride;
    // Without a player to race there is nothing to keep close: ride at the normal top speed.
    const glm::vec3 toPlayer = target ? target->Position() - here : glm::vec3(0.0f);
    const float distance = glm::length(toPlayer);
    const float towardsPlayer = distance > 0.0f ? toPlayer.z / distance : 0.0f;
    if (towardsPlayer > 0.0f) {
        top = distance > catchUpDistance ? speedUpSpeed : normalTop;
        isInput = true;
    } else if (towardsPlayer == 0.0f || distance <= aheadEaseDistance) {
        isInput = true;
    } else {
        engine::RaycastHit hit;
        bool seen = false;
        bool hitSomething = false;
        if (const engine::Camera* camera = mainCamera.Get()) {
            const glm::vec3 screen = camera->WorldToScreenPoint(here);
            const engine::Ray ray = camera->ScreenPointToRay({screen.x, screen.y});
            hitSomething = GetWorld().GetSystem<engine::PhysicsWorld>().Raycast(ray, hit);
            seen = hitSomething && hit.collider &&
                   &hit.collider->GetSceneObject() == &GetSceneObject();
        }
        if (!hitSomething) {
            top = maxSpeed;
            state = isInput ? PlayerState::Ride : PlayerState::Idle;
        } else {
            top = normalTop * aheadSpeedFactor;
            if (seen || distance <= minDistanceToStop) {
                isInput = true;
            } else {
                isInput = false;
                state = PlayerState::Idle;
            }
        }
    }
    SetPlayerState(state);
    if (maxSpeed != top) {
        maxSpeed = top;
    }
    ChangeSpeed();
}

void BotBehaviour::VirtualInput() {
    changeDirectionTimer -= engine::Time::DeltaTime();
    if (changeDirectionTimer < 0.0f && isInput) {
        const float previous = currentTargetLocalX;
        currentTargetLocalX = ChooseTarget();
        if (AnimationController* animation = animationController.Get()) {
            if (previous < currentTargetLocalX) {
                animation->SetTurnAnimation(SwipeDirection::Right);
            } else if (previous > currentTargetLocalX) {
                animation->SetTurnAnimation(SwipeDirection::Left);
            }
        }
        changeDirectionTimer = changeDirectionDelay;
    }
}

float BotBehaviour::ChooseTarget() {
    float best = engine::Random::Range(-applyLocalXOffset, applyLocalXOffset);
    engine::SplineFollower* follower = splineFollower.Get();
    const engine::SplinePath* path = follower ? follower->spline.Get() : nullptr;
    if (lookAheadChoices <= 1 || !path) {
        return best;
    }
    if (!m_obstacles.Surveyed()) {
        m_obstacles.Survey(GetWorld(), *path);
    }
    // A target is as good as its way is clear, and a little worse the farther it lies to the
    // side: on the way there the bot crosses other lanes.
    constexpr float kClearance = 1.5f;  // half an obstacle and half a rider, and a little room
    constexpr float kSideCost = 3.0f;   // units of clear way a unit to the side is worth
    const float along = follower->Distance();
    const float here = GetTransform().LocalPosition().x;
    auto score = [&](float x) {
        return m_obstacles.ClearAhead(along, x, lookAheadDistance, kClearance) -
               kSideCost * std::abs(x - here);
    };
    float bestScore = score(best);
    for (int choice = 1; choice < lookAheadChoices; ++choice) {
        const float x = engine::Random::Range(-applyLocalXOffset, applyLocalXOffset);
        const float candidate = score(x);
        if (candidate > bestScore) {
            best = x;
            bestScore = candidate;
        }
    }
    return best;
}

void BotBehaviour::SetPlayerState(PlayerState value) {
    if (playerState == PlayerState::Complete) {
        return;
    }
    playerState = value;
    EffectsController* effects = effectsController.Get();
    AnimationController* animation = animationController.Get();
    switch (value) {
        case PlayerState::WaitForStart:
            break;
        case PlayerState::Idle:
            if (animation) {
                animation->SetAnimation(PlayerState::Idle, 0.0f, SwipeDirection::Undefined);
            }
            if (effects) {
                effects->SetTrailActive(true);
            }
            break;
        case PlayerState::Ride:
            ShowRiding();
            if (animation) {
                animation->SetAnimation(PlayerState::Ride, 0.0f, SwipeDirection::Undefined);
            }
            break;
        case PlayerState::Hit:
            // Knocked back in front of what it hit: once it rides again it picks its way anew,
            // or it would ride into the same obstacle again and again.
            changeDirectionTimer = std::min(changeDirectionTimer, 0.0f);
            if (animation) {
                animation->SetAnimation(PlayerState::Hit, 0.0f, SwipeDirection::Undefined);
            }
            PlayBotSound(GameSound::Hit, GetTransform());
            break;
        case PlayerState::Jump: {
            if (!jump) {
                ++rideStats.trampolineJumps;
                PlayBotSound(GameSound::Jump, GetTransform());
            }
            if (!jump && animation) {
                animation->SetAnimation(PlayerState::Jump, 0.0f, SwipeDirection::Undefined);
            }
            if (effects) {
                effects->SetTrailActive(false);
            }
            const glm::vec3 flip = GetRandomRotation(
                LevelBehaviour::ForwardRotation, LevelBehaviour::BackRotation,
                LevelBehaviour::AroundLeftRotation, LevelBehaviour::AroundRightRotation);
            StartRoutine(TrampolineJump(flip, jumpSettings->JumpPower, false, [this] {
                if (EffectsController* e = effectsController.Get()) {
                    e->DOSmokeEffect();
                }
            }));
            break;
        }
        case PlayerState::Complete:
            StopAtFinish();
            isInput = false;
            if (animation) {
                animation->BipedIkWeightChange(0.0f, 0.5f);
            }
            if (effects) {
                effects->DoWinEffect(seat, finishAbsolutePosition, [this] {
                    if (AnimationController* a = animationController.Get()) {
                        a->SetAnimation(PlayerState::Complete, 0.0f, SwipeDirection::Undefined);
                    }
                    if (EffectsController* e = effectsController.Get()) {
                        e->WheelRotation(false);
                    }
                });
            }
            break;
    }
}

void BotBehaviour::DoPunch(SwipeDirection direction, float force) {
    if (playerState == PlayerState::Complete) {
        return;
    }
    PushAside(direction, force);
}
