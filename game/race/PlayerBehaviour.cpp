/*
 * Steers the player's rider by touch and carries out its changes of state. Input events move a
 * target position and switch states; Update then moves the rider toward that target, and reaching
 * either border starts a jump. SetPlayerState sets off the sounds, effects and animations of the
 * new state. EnterJump clears isTurn, which holds steering off until the Ride state sets it again.
 */
#include "game/race/PlayerBehaviour.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/effects/SoundManager.h"
#include "game/input/InputManager.h"
#include "game/level/LevelManager.h"
#include "game/race/AnimationController.h"
#include "game/race/EffectsController.h"
#include "game/race/LevelBehaviour.h"
#include "game/ui/CompetitionPanelBehaviour.h"
#include "game/ui/UIStateController.h"

#include <glm/geometric.hpp>

#include <algorithm>

using Devavuzavez::Core::LevelManager;

void PlayerBehaviour::OnEnable() {
    if (InputManager* input = InputManager::Instance()) {
        input->OnInputStart.Add(this, &PlayerBehaviour::OnInputStart);
        input->OnInputMovePosition.Add(this, &PlayerBehaviour::OnInputMovePosition);
        input->OnInputMove.Add(this, &PlayerBehaviour::OnInputMove);
        input->OnInputEnd.Add(this, &PlayerBehaviour::OnInputEnd);
    }
    if (LevelManager* manager = LevelManager::Instance()) {
        manager->OnLevelStart.Add(this, &PlayerBehaviour::OnLevelStart);
        manager->OnLevelWin.Add(this, &PlayerBehaviour::OnLevelEnd);
        manager->OnLevelLose.Add(this, &PlayerBehaviour::OnLevelEnd);
    }
    BaseCharacterBehaviour::OnEnable();
}

void PlayerBehaviour::OnDisable() {
    // Stops the sideways slide of a jump, so that it does not go on moving the rider.
    jumpTweenner.Kill();
    if (InputManager* input = InputManager::Instance()) {
        input->OnInputStart.Remove(this, &PlayerBehaviour::OnInputStart);
        input->OnInputMovePosition.Remove(this, &PlayerBehaviour::OnInputMovePosition);
        input->OnInputMove.Remove(this, &PlayerBehaviour::OnInputMove);
        input->OnInputEnd.Remove(this, &PlayerBehaviour::OnInputEnd);
    }
    if (LevelManager* manager = LevelManager::Instance()) {
        manager->OnLevelStart.Remove(this, &PlayerBehaviour::OnLevelStart);
        manager->OnLevelWin.Remove(this, &PlayerBehaviour::OnLevelEnd);
        manager->OnLevelLose.Remove(this, &PlayerBehaviour::OnLevelEnd);
    }
    BaseCharacterBehaviour::OnDisable();
}

void PlayerBehaviour::OnLevelStart() {
    BaseCharacterBehaviour::OnLevelStart();
}

void PlayerBehaviour::OnLevelEnd() {
    BaseCharacterBehaviour::OnLevelEnd();
}

void PlayerBehaviour::Update() {
    CheckGroundAndRotaion();
    PlayerTurn();
}

// Without a LevelBehaviour the manager's state decides; with neither, the answer is false and a
// finger steers nothing.
bool PlayerBehaviour::LevelIsPlaying() const {
    if (const LevelBehaviour* level = levelBehaviour.Get()) {
        return level->CheckLevelState(LevelBehaviour::LevelStateType::Playing);
    }
    const LevelManager* manager = LevelManager::Instance();
    return manager && manager->LevelState() == LevelManager::LevelStateType::Playing;
}

void PlayerBehaviour::PlayerTurn() {
    engine::Transform& self = GetTransform();
    const float deltaTime = engine::Time::DeltaTime();
    engine::Transform* look = lookRotationYTransform.Get();
    if (isInput) {
        if (!LevelIsPlaying() || !isTurn) {
            // Returning here skips BorderCheck too, so a held finger starts no border jump while
            // the level is not playing or steering is off.
            return;
        }
        glm::vec3 side = self.Right();
        // A target at the rider's own x counts as the left side, so the ray has a direction even
        // when there is no way to go.
        if (!(targetPosition.x > self.LocalPosition().x)) {
            side = -side;
        }
        // Covers a share of the remaining way each frame: a turnSpeed of 5 and a frame of 0.02 s
        // give a tenth of it. The rider therefore moves fast at first and slows as it nears the
        // target.
        glm::vec3 next = engine::Lerp(self.LocalPosition(), targetPosition, deltaTime * turnSpeed);
        // Steering keeps the rider inside the lane range: a quick drag cannot throw it past
        // the border in one frame, it reaches the border and jumps from there.
        next.x = std::clamp(next.x, -applyLocalXOffset, applyLocalXOffset);
        // A wall within a metre stops the turn, or within this frame's step when that is
        // longer, so that a quick turn cannot pass through a wall between two frames. The
        // closest hit within a little more than that is the closest hit of all when it
        // counts: the ray need not go further.
        const float reach = std::max(1.0f, std::abs(next.x - self.LocalPosition().x));
        engine::RaycastHit hit;
        const glm::vec3 origin = self.Position();
        // Only a collider with the DontRotationGO tag stops the turn. The distance is tested again
        // because the ray is slightly longer than the reach: at a reach of 1 it runs 1.01, and a
        // hit at 1.005 does not count.
        if (GetWorld().GetSystem<engine::PhysicsWorld>().Raycast(origin, side, hit,
                                                                 reach * 1.01f) &&
            hit.collider && hit.collider->GetSceneObject().HasTag(DontRotationGO) &&
            glm::distance(hit.point, origin) <= reach) {
            ResetSteering();  // no steering into a wall
            return;
        }
        self.SetLocalPosition(next);
        if (look) {
            // The goal is the steering target, not the rider's own x, so the look object is drawn
            // to the side before the rider gets there. Its height is kept.
            const glm::vec3 goal(
                std::clamp(targetPosition.x, -applyLocalXOffset, applyLocalXOffset),
                look->LocalPosition().y, ClampedLookDistance());
            look->SetLocalPosition(
                engine::Lerp(look->LocalPosition(), goal, deltaTime * rotationGOTurnMultiplier));
        }
    } else if (look) {
        // With no finger down the goal is the rider's own x, which brings the look object back in
        // line with the rider.
        const glm::vec3 goal(self.LocalPosition().x, look->LocalPosition().y,
                             ClampedLookDistance());
        look->SetLocalPosition(engine::Lerp(look->LocalPosition(), goal,
                                            deltaTime * turnSpeed * rotationGOBackTurnMultiplier));
    }
    BorderCheck();
}

void PlayerBehaviour::BorderCheck() {
    const float x = GetTransform().LocalPosition().x;
    // Equality must count: PlayerTurn clamps the rider to exactly the border, so a strict
    // comparison would miss a rider steered there.
    if (x <= -applyLocalXOffset || x >= applyLocalXOffset) {
        SetPlayerState(PlayerState::Jump);
    }
}

void PlayerBehaviour::OnInputStart(glm::vec2 /*position*/) {
    isInput = true;
    // A finger lifted and put down again mid-turn carries on with the turn under way. Steering
    // starts from where the rider is when no drag has set a target since it last did, and
    // after a jump, which moved the rider.
    const glm::vec3 local = GetTransform().LocalPosition();
    if (!isTurn || !m_dragged) {
        ResetSteering();
    } else {
        // Keeps the sideways goal of the earlier drag but takes the other two axes afresh.
        // PlayerTurn blends all three, so old values would pull the rider back along them.
        targetPosition = glm::vec3(targetPosition.x, local.y, local.z);
    }
    // During a jump the touch is noted without a change of state, because Ride would switch
    // steering back on in mid-air.
    if (!(playerState == PlayerState::Jump && jump)) {
        SetPlayerState(PlayerState::Ride);
    }
    ChangeSpeed();
}

void PlayerBehaviour::OnInputMove(glm::vec2 delta) {
    if (!isTurn) {
        return;
    }
    CheckTurnAnimation(delta);
    // Drags add up: each event moves the goal by its own delta. The goal itself may lie past the
    // border, since PlayerTurn clamps the rider and not the goal.
    targetPosition.x += delta.x * turnMiltiplier;
    // Only sideways movement counts. The flag tells OnInputStart that targetPosition holds a goal
    // worth carrying on with.
    m_dragged = m_dragged || delta.x != 0.0f;
}

void PlayerBehaviour::OnInputMovePosition(glm::vec2 /*position*/) {
    // Finger moves during a jump keep the goal on the rider, which the jump is sliding sideways.
    // Otherwise steering could resume toward a goal from before the jump.
    if (!isTurn && playerState == PlayerState::Jump) {
        ResetSteering();
    }
}

void PlayerBehaviour::ResetSteering() {
    targetPosition = GetTransform().LocalPosition();
    m_dragged = false;
}

void PlayerBehaviour::OnInputEnd(glm::vec2 /*position*/) {
    isInput = false;
    isTurnAnimated = false;
    // CheckTurnAnimation ignores a delta equal to the previous one, so without this a new touch
    // that starts with the same delta would play no turn.
    previousDelta = glm::vec2(0.0f);
    if (!(playerState == PlayerState::Jump && jump)) {
        SetPlayerState(PlayerState::Idle);
    }
    ChangeSpeed();
}

// Plays a turn once for a swipe and again when the swipe reverses. previousDelta holds the delta
// that last played a turn, not the last one received: after +3 has played the right turn, +5 is
// passed over and -1 plays the left one.
void PlayerBehaviour::CheckTurnAnimation(glm::vec2 delta) {
    if (playerState == PlayerState::Jump || jump || delta == previousDelta) {
        return;
    }
    if (isTurnAnimated) {
        const bool reversed = (delta.x < 0.0f && previousDelta.x > 0.0f) ||
                              (delta.x > 0.0f && previousDelta.x < 0.0f);
        if (!reversed) {
            return;
        }
    }
    if (delta.x == 0.0f) {
        return;
    }
    previousDelta = delta;
    if (AnimationController* animation = animationController.Get()) {
        animation->SetTurnAnimation(delta.x > 0.0f ? SwipeDirection::Right : SwipeDirection::Left);
    }
    isTurnAnimated = true;
}

void PlayerBehaviour::SetPlayerState(PlayerState value) {
    // Complete is final. Without this a late input or border check could set the rider going
    // again, and a second Complete would run EnterFinish and win the level twice.
    if (playerState == PlayerState::Complete) {
        return;
    }
    playerState = value;
    EffectsController* effects = effectsController.Get();
    switch (value) {
        case PlayerState::WaitForStart:
            break;
        case PlayerState::Idle:
            if (effects) {
                effects->SetTrailActive(true);
            }
            ChangeSpeed();
            AnimationStep(value);
            break;
        case PlayerState::Ride:
            isTurn = true;
            ShowRiding();
            ChangeSpeed();
            AnimationStep(value);
            break;
        case PlayerState::Hit:
            if (effects) {
                effects->ShakeCameraAndVibrate(ShakeAndVibrateType::Hit);
            }
            PlaySound(GameSound::Hit);
            AnimationStep(value);
            break;
        case PlayerState::Jump:
            EnterJump();
            break;
        case PlayerState::Complete:
            EnterFinish();
            break;
    }
}

void PlayerBehaviour::AnimationStep(PlayerState state) {
    if (AnimationController* animation = animationController.Get()) {
        animation->SetAnimation(state, 0.0f, SwipeDirection::Undefined);
    }
}

// The rider's position alone decides the kind of jump: at a border it is a border jump, anywhere
// else a trampoline jump. The kind picks the flip, power, reward, sound and landing; the jump
// routine and a sideways tween then run side by side.
void PlayerBehaviour::EnterJump() {
    // BorderCheck may ask for a jump frame after frame while the rider is at the border; a jump
    // under way is not started over.
    if (jump) {
        return;
    }
    isTurn = false;
    EffectsController* effects = effectsController.Get();
    if (effects) {
        effects->SetTrailActive(false);
    }
    engine::Transform& self = GetTransform();
    const float x = self.LocalPosition().x;
    const bool border = x <= -applyLocalXOffset || x >= applyLocalXOffset;
    if (AnimationController* animation = animationController.Get()) {
        const SwipeDirection swipe = !border    ? SwipeDirection::Undefined
                                     : x > 0.0f ? SwipeDirection::Right
                                                : SwipeDirection::Left;
        animation->SetAnimation(PlayerState::Jump, 0.0f, swipe);
    }
    // A third of the lane offset toward the middle: with an offset of 3 and the rider at x = 3,
    // the shift is -1 and it ends at 2. This takes it off the border, where BorderCheck would
    // start another jump. At x = 0 the shift is positive.
    const float shift = (x > 0.0f ? -1.0f : 1.0f) * applyLocalXOffset / 3.0f;
    glm::vec3 flip;
    float power;
    std::function<void()> landed;
    if (border) {
        // The draw is 0 or 1: 1 spins the rider about the upright axis to a random side, 0 rolls
        // it toward the side of the road it is on.
        if (engine::Random::Range(0, 2) != 0) {
            flip = GetRandomRotation(LevelBehaviour::AroundLeftRotation,
                                     LevelBehaviour::AroundRightRotation);
        } else {
            flip = x > 0.0f ? LevelBehaviour::RightRotation : LevelBehaviour::LeftRotation;
        }
        ++rideStats.borderJumps;
        // The coins added here and the number given to AddReward must stay equal, or the pop-up
        // would show another reward than the ride counts. A border jump is worth 2, a trampoline
        // jump 1.
        rideStats.coins += 2;
        if (effects) {
            effects->AddReward(2);
        }
        power = jumpSettings->JumpPowerBorders;
        landed = [this] { BorderJumpLanded(); };
        // Chosen before the jump routine is started, because OnJumpStarted plays whatever is
        // stored here.
        jumpSound = GameSound::Flip;
    } else {
        ++rideStats.trampolineJumps;
        rideStats.coins += 1;
        if (effects) {
            effects->AddReward(1);
        }
        flip = GetRandomRotation(LevelBehaviour::ForwardRotation, LevelBehaviour::BackRotation,
                                 LevelBehaviour::AroundLeftRotation,
                                 LevelBehaviour::AroundRightRotation);
        power = jumpSettings->JumpPower;
        landed = [this] { TrampolineJumpLanded(); };
        jumpSound = GameSound::Jump;
    }
    StartRoutine(TrampolineJump(flip, power, true, std::move(landed)));
    // Two slides writing the same x would pull against each other, so an earlier one is stopped
    // first.
    jumpTweenner.Kill();
    engine::Handle<engine::Transform> handle = self;
    jumpTweenner =
        engine::TweenValue(x, x + shift, jumpSettings->JumpDuration, [handle](float value) {
            // The handle is checked at each step in case the rider is gone. The position is read
            // anew and only x replaced, so movement on the other axes during the jump is kept.
            if (engine::Transform* t = handle.Get()) {
                glm::vec3 p = t->LocalPosition();
                p.x = value;
                t->SetLocalPosition(p);
            }
        }).SetTarget(*this);
}

void PlayerBehaviour::BorderJumpLanded() {
    // Only the border jump earns a speed-up on landing; the trampoline landing has none.
    StartRoutine(SpeedUpEffect(1.5f, jumpSettings->JumpDuration));
    PlaySound(GameSound::Land);
    if (EffectsController* effects = effectsController.Get()) {
        effects->DOSmokeEffect();
        effects->ShakeCameraAndVibrate(ShakeAndVibrateType::Jump);
    }
    // Forgets the turn played before the jump, so that the next swipe shows its turn even if the
    // finger was never lifted.
    isTurnAnimated = false;
    previousDelta = glm::vec2(0.0f);
}

void PlayerBehaviour::TrampolineJumpLanded() {
    PlaySound(GameSound::Land);
    if (EffectsController* effects = effectsController.Get()) {
        effects->ShakeCameraAndVibrate(ShakeAndVibrateType::Jump);
        effects->DOSmokeEffect();
    }
    isTurnAnimated = false;
    previousDelta = glm::vec2(0.0f);
}

void PlayerBehaviour::EnterFinish() {
    PlaySound(GameSound::Finish);
    StopAtFinish();
    if (EffectsController* effects = effectsController.Get()) {
        // The callback can run after this method has returned, so it gets the effects and the
        // animation through their handles again. The Complete animation is started there and not
        // in SetPlayerState, unlike those of Idle, Ride and Hit.
        effects->DoWinEffect(seat, finishAbsolutePosition, [this] {
            EffectsController* e = effectsController.Get();
            if (e) {
                e->ShakeCameraAndVibrate(ShakeAndVibrateType::Complete);
            }
            if (AnimationController* animation = animationController.Get()) {
                animation->SetAnimation(PlayerState::Complete, 0.0f, SwipeDirection::Undefined);
            }
            if (e) {
                e->WheelRotation(false);
            }
        });
    }
    if (LevelManager* manager = LevelManager::Instance()) {
        // playerState is already Complete here, so SetPlayerState refuses any change that the win
        // sets off.
        manager->WinLevel();
    }
    using Devavuzavez::Core::CompetitionPanelBehaviour;
    using Devavuzavez::Core::UIStateController;
    if (UIStateController* ui = UIStateController::Instance()) {
        CompetitionPanelBehaviour* panel = nullptr;
        if (ui->TryGetPanel(panel)) {
            panel->SetPlaceText(seat);
        }
    }
}

void PlayerBehaviour::DoPunch(SwipeDirection direction, float force) {
    if (EffectsController* effects = effectsController.Get()) {
        effects->ShakeCameraAndVibrate(ShakeAndVibrateType::Hit);
    }
    // A bump after the finish still shakes the camera, but it makes no sound and does not push the
    // rider, which the finish glide may be moving.
    if (playerState == PlayerState::Complete) {
        return;
    }
    // A bump from a neighbour: the knock of a hit, lighter and higher.
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayAt(GameSound::Hit, GetTransform().Position(), 0.5f, 1.4f);
    }
    PushAside(direction, force);
}

void PlayerBehaviour::OnJumpStarted() {
    PlaySound(jumpSound);
}

void PlayerBehaviour::OnSpeedUpZone() {
    PlaySound(GameSound::SpeedUp);
}

void PlayerBehaviour::PlaySound(GameSound sound) {
    if (SoundManager* manager = SoundManager::Instance()) {
        manager->PlayAt(sound, GetTransform().Position());
    }
}
