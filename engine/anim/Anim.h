#pragma once
// Animation: state machines from data (Animator + AnimatorController), single-clip players
// (Animation), humanoid IK goals and look-at, and a full-body biped solver (BipedIK).
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/BipedIK.h"
#include "engine/anim/IKSolvers.h"
