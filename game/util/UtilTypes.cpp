/*
 * Registers the four transform shifters with the engine's type registry, together with the
 * RangeVector3 record they draw from. The first call brings in the race types, then the record,
 * then the components; later calls return at once.
 */
#include "game/util/UtilTypes.h"

#include "engine/data/Data.h"
#include "game/generation/Range.h"
#include "game/race/RaceTypes.h"
#include "game/util/TransformPRSShifter.h"
#include "game/util/TransformPositionShifter.h"
#include "game/util/TransformRotationShifter.h"
#include "game/util/TransformScaleShifter.h"

namespace {

// A template because each shifter comes with its own TypeBuilder type, while both members belong
// to the shared TransformShifter base.
template <class T>
void ShifterFields(engine::TypeBuilder<T>& t) {
    t.Field("shiftOnStart", &TransformShifter::shiftOnStart);
    t.Field("autoDestroyOnshift", &TransformShifter::autoDestroyOnshift);
}

}  // namespace

void RegisterUtilTypes() {
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    // Has to come before the rotation and PRS shifters, whose space fields use that enumeration.
    RegisterRaceTypes();  // the engine's Space enumeration
    engine::RegisterRecord<RangeVector3>("RangeVector3", [](engine::TypeBuilder<RangeVector3>& t) {
        // Both ends may be negative, so an offset can go either way, for instance from -2 to 2.
        t.Field("Min", &RangeVector3::Min).Range(-100000.0f, 100000.0f);
        t.Field("Max", &RangeVector3::Max).Range(-100000.0f, 100000.0f);
    });
    engine::RegisterComponent<TransformPositionShifter>(
        "TransformPositionShifter", [](engine::TypeBuilder<TransformPositionShifter>& t) {
            ShifterFields(t);
            t.Field("range", &TransformPositionShifter::range);
            t.Field("local", &TransformPositionShifter::local);
        });
    engine::RegisterComponent<TransformRotationShifter>(
        "TransformRotationShifter", [](engine::TypeBuilder<TransformRotationShifter>& t) {
            ShifterFields(t);
            t.Field("range", &TransformRotationShifter::range);
            t.Field("space", &TransformRotationShifter::space);
        });
    engine::RegisterComponent<TransformScaleShifter>(
        "TransformScaleShifter", [](engine::TypeBuilder<TransformScaleShifter>& t) {
            ShifterFields(t);
            t.Field("range", &TransformScaleShifter::range);
            t.Field("uniformScaling", &TransformScaleShifter::uniformScaling);
        });
    engine::RegisterComponent<TransformPRSShifter>(
        "TransformPRSShifter", [](engine::TypeBuilder<TransformPRSShifter>& t) {
            ShifterFields(t);
            t.Field("positionRange", &TransformPRSShifter::positionRange);
            t.Field("rotationRange", &TransformPRSShifter::rotationRange);
            t.Field("localScaleRange", &TransformPRSShifter::localScaleRange);
            // Each switch serves one step: local the position, space the rotation and
            // uniformScaling the scale.
            t.Field("local", &TransformPRSShifter::local);
            t.Field("space", &TransformPRSShifter::space);
            t.Field("uniformScaling", &TransformPRSShifter::uniformScaling);
        });
}
