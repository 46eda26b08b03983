/*
 * Drives a computer rider frame by frame through a small state machine. While the state is Ride or
 * Idle, Update lets CheckPosition settle top speed, throttle flag and state from the player's
 * position, then lets VirtualInput pick a sideways target, and last slides the bot towards it.
 * isInput links the two: CheckPosition writes it, and VirtualInput chooses nothing while it is
 * off. Jump, Hit and Complete suspend this steering, and SetPlayerState lets nothing follow
 * Complete.
 */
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

// Sideways room a bot wants around an obstacle: half an obstacle and half a rider, and a little.
constexpr float kClearance = 1.5f;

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
    // A random first delay keeps bots enabled in the same frame from all turning at once. With a
    // delay of 2 the first choice comes somewhere in the first two seconds of riding.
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
            // CheckPosition has to run before VirtualInput, which reads the isInput it sets. Both
            // run only in these two states, so the Ride or Idle that CheckPosition sets cannot
            // overwrite a Jump or a Hit.
            CheckPosition();
            VirtualInput();
            const glm::vec3 local = self.LocalPosition();
            // Each frame covers the share deltaTime x turnSpeed of what is left, 2 percent at 0.02
            // s and a turnSpeed of 1, so the slide slows near its target. ChooseTarget's passing
            // times assume this very curve: the two must change together.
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

const BaseCharacterBehaviour* BotBehaviour::PlayerRider() {
    const engine::Transform* target = player.Get();
    // The component search runs only when the player transform changes. A null result is kept as
    // well, so a player without a rider is not searched again each frame.
    if (target != m_playerRiderOf) {
        m_playerRiderOf = target;
        m_playerRider =
            target ? target->GetSceneObject().GetComponent<BaseCharacterBehaviour>() : nullptr;
    }
    return m_playerRider.Get();
}

void BotBehaviour::CheckPosition() {
    const glm::vec3 here = GetTransform().Position();
    const engine::Transform* target = player.Get();
    const float normalTop = transportSettings->MaxSpeed;
    const BaseCharacterBehaviour* rider = followsPlayerPace ? PlayerRider() : nullptr;
    float top = normalTop;
    PlayerState state = PlayerState::Ride;
    // Without a player to race there is nothing to keep close: ride at the normal top speed.
    const glm::vec3 toPlayer = target ? target->Position() - here : glm::vec3(0.0f);
    const float distance = glm::length(toPlayer);
    // Only the sign matters below: above zero the player is farther along world z, below zero the
    // bot leads. A distance of 0, from a shared spot or no player, must not be divided by and
    // gives 0, which leaves the normal top speed.
    const float towardsPlayer = distance > 0.0f ? toPlayer.z / distance : 0.0f;
    if (towardsPlayer > 0.0f) {
        if (distance <= catchUpDistance) {
            top = normalTop;
        } else if (rider) {
            // The player's pace, but no more than it rides now: a player whose speed-up has just
            // ended is not run down by bots still chasing its faster seconds.
            const float pace = std::min(rider->RecentPace(), rider->CurrentSpeed());
            // With a normal top of 20, a margin of 2 and a speedUpSpeed of 30, a player's pace of
            // 24 gives 26, a pace of 10 gives 22, and a pace of 29 is capped at 30.
            top = std::min(speedUpSpeed, std::max(normalTop, pace) + catchUpPaceMargin);
        } else {
            top = speedUpSpeed;
        }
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
            // No camera or no hit says nothing about visibility, so the bot carries on as it was:
            // the same top speed, and Ride or Idle according to the throttle flag from earlier
            // frames.
            top = maxSpeed;
            state = isInput ? PlayerState::Ride : PlayerState::Idle;
        } else {
            // For a normal top of 20 and a factor of 0.5, a player's pace of 14 is matched, 6 is
            // raised to 10 and 25 is cut to 20. The inner max keeps the bounds in order for a
            // factor above 1, as std::clamp requires.
            const float eased = normalTop * aheadSpeedFactor;
            top =
                rider ? std::clamp(rider->RecentPace(), eased, std::max(eased, normalTop)) : eased;
            if (seen || distance <= minDistanceToStop) {
                isInput = true;
            } else {
                isInput = false;
                state = PlayerState::Idle;
            }
        }
    }
    // This runs every riding frame with no test for an unchanged state, so whatever the Ride and
    // Idle cases do must bear being repeated.
    SetPlayerState(state);
    if (maxSpeed != top) {
        maxSpeed = top;
    }
    ChangeSpeed();
}

bool BotBehaviour::WayBlocked() const {
    // Not more often than a person would change their mind.
    constexpr float kLeastBetweenChoices = 0.4f;
    // The survey is made only in ChooseTarget, so a bot's first choice waits for its timer, and a
    // bot with a single choice never gets past this test.
    if (lookAgainDistance <= 0.0f || lookAheadChoices <= 1 || !m_obstacles.Surveyed() ||
        m_sinceChoice < kLeastBetweenChoices) {
        return false;
    }
    const engine::SplineFollower* follower = splineFollower.Get();
    if (!follower) {
        return false;
    }
    // What stands where it heads, and what stands where it still rides on the way there.
    const float along = follower->Distance();
    // The line it heads for is checked over the whole distance, the line it is on over half. With
    // lookAgainDistance at 20, a way clear for only 15 calls for a new choice on the target line
    // but not on the current one.
    return m_obstacles.ClearAhead(along, currentTargetLocalX, lookAgainDistance, kClearance) <
               lookAgainDistance ||
           m_obstacles.ClearAhead(along, GetTransform().LocalPosition().x, 0.5f * lookAgainDistance,
                                  kClearance) < 0.5f * lookAgainDistance;
}

void BotBehaviour::VirtualInput() {
    const float deltaTime = engine::Time::DeltaTime();
    // The timer runs on while the throttle is off, so a bot that has waited longer than its delay
    // picks a target in the first frame isInput is back.
    changeDirectionTimer -= deltaTime;
    m_sinceChoice += deltaTime;
    if ((changeDirectionTimer < 0.0f || WayBlocked()) && isInput) {
        m_sinceChoice = 0.0f;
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
    constexpr float kSideCost = 3.0f;  // units of clear way a unit to the side is worth
    const float along = follower->Distance();
    const float here = GetTransform().LocalPosition().x;
    // On the way it slides across other lanes: each counts where the bot passes it (the slide
    // closes in on its target by the factor frame time x turnSpeed).
    constexpr float kCrossingStep = 0.9f;
    constexpr float kPassingDepth = 3.0f;  // along the path, an obstacle's and a rider's depth
    const float speed = std::max(follower->Speed(), 1.0f);
    // Scores a target by its clear distance, cut short by lanes blocked on the way, less the side
    // cost. With 50 clear and 4 units to slide that is 50 - 12 = 38, so a target straight ahead
    // with 40 clear beats it.
    auto score = [&](float x) {
        float clear = m_obstacles.ClearAhead(along, x, lookAheadDistance, kClearance);
        const float width = std::abs(x - here);
        const float step = x > here ? kCrossingStep : -kCrossingStep;
        // Multiplying by step makes one test serve both directions. From 0 to 2 it visits 0.9 and
        // 1.8; when x equals here it visits nothing, so width is never 0 in the division below.
        for (float crossed = here + step; (x - crossed) * step > 0.0f; crossed += step) {
            const float share = std::min(std::abs(crossed - here) / width, 0.95f);
            // Inverts the slide in Update: covering a share s takes -ln(1 - s) / turnSpeed
            // seconds. Half the way at speed 20 and turnSpeed 1 takes 0.69 s, about 13.9 units of
            // track, so the window checked below runs from 10.9 to 16.9. The 0.95 cap keeps the
            // logarithm finite near the target.
            const float passing = speed * -std::log(1.0f - share) / std::max(turnSpeed, 0.1f);
            const float from = std::max(passing - kPassingDepth, 0.0f);
            if (m_obstacles.ClearAhead(along + from, crossed, 2.0f * kPassingDepth, kClearance) <
                2.0f * kPassingDepth) {
                clear = std::min(clear, from);
            }
        }
        return clear - kSideCost * std::abs(x - here);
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
    // Where none of the random picks has a clear way, a narrow gap may still: the bot looks
    // across the whole lane range for it.
    if (m_obstacles.ClearAhead(along, best, lookAheadDistance, kClearance) < lookAheadDistance) {
        constexpr float kStep = 0.3f;
        // Repeated adding of 0.3 gathers rounding error, and the small slack keeps a right edge
        // that falls on a step in the sweep. A swept position replaces the random pick only with a
        // strictly better score.
        for (float x = -applyLocalXOffset; x <= applyLocalXOffset + 1e-3f; x += kStep) {
            const float candidate = score(x);
            if (candidate > bestScore) {
                best = x;
                bestScore = candidate;
            }
        }
    }
    return best;
}

void BotBehaviour::SetPlayerState(PlayerState value) {
    // Once finished, a late hit, jump or ride request cannot restart the bot or disturb its win
    // effect.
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
            // While jump is already set, the count, the sound and the animation are not repeated.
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
                // The Complete animation and the wheels' stop are left to the callback, which
                // DoWinEffect runs when its glide along the track ends.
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
    // CollisionDetector goes on calling this until the level is won, and a bot already at the
    // finish must not be pushed off its win path.
    if (playerState == PlayerState::Complete) {
        return;
    }
    PushAside(direction, force);
}
