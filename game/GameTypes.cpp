/*
 * Runs the registration function of each engine and game module in a fixed order, once per
 * process, so that asset files can name their types. A module's own function holds the details; a
 * new module has to be called from here, after those whose types it refers to.
 */
#include "game/GameTypes.h"

#include "game/level/LevelTemplateCheck.h"

#include "engine/anim/AnimationClip.h"
#include "engine/camera/CameraTypes.h"
#include "engine/physics/PhysicsDataTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/spline/SplineTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/analytics/AnalyticsTypes.h"
#include "game/core/CoreTypes.h"
#include "game/effects/EffectsTypes.h"
#include "game/examples/ExampleTypes.h"
#include "game/generation/GenerationTypes.h"
#include "game/input/InputTypes.h"
#include "game/level/LevelTypes.h"
#include "game/race/RaceTypes.h"
#include "game/skins/SkinsData.h"
#include "game/ui/UiTypes.h"
#include "game/util/UtilTypes.h"

void RegisterGameTypes() {
    static bool registered = false;
    if (registered) {
        return;
    }
    // Set first, so that a nested call returns at once.
    registered = true;
    // The engine's components first: game types refer to them.
    engine::RegisterRenderTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterCameraTypes();
    engine::RegisterSplineTypes();
    engine::RegisterUiTypes();
    RegisterCoreTypes();
    RegisterLevelTypes();
    Devavuzavez::Core::RegisterLevelTemplateCheck();
    RegisterInputTypes();
    RegisterEffectsTypes();
    RegisterAnalyticsTypes();
    RegisterRaceTypes();
    RegisterUtilTypes();
    RegisterExampleTypes();
    Devavuzavez::Core::RegisterGenerationTypes();
    Devavuzavez::Core::RegisterSkinTypes();
    // The qualifier matters: engine::RegisterUiTypes, called above, is a different function with
    // the same name.
    Devavuzavez::Core::RegisterUiTypes();
    engine::RegisterAnimationTypes();
}
