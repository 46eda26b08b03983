/*
 * Tests layer bits in a mask; the object and component overloads just look up the layer and defer
 * to the integer one.
 */
#include "game/util/LayerMaskExtensions.h"

#include "engine/core/SceneObject.h"

namespace Devavuzavez::Assistance {

bool LayerMaskExtensions::Contains(int32_t mask, int layer) {
    // Unsigned, so that the sign bit (layer 31) tests like the others.
    return (static_cast<uint32_t>(mask) & (1u << (static_cast<unsigned>(layer) & 31u))) != 0;
}

bool LayerMaskExtensions::Contains(int32_t mask, const engine::SceneObject& object) {
    return Contains(mask, object.Layer());
}

bool LayerMaskExtensions::Contains(int32_t mask, const engine::Component& component) {
    return Contains(mask, component.GetSceneObject().Layer());
}

// One common bit is enough: 0b0110 and 0b1100 give true although bit 3 is in one alone. An empty
// mask gives false.
bool LayerMaskExtensions::ContainsMask(int32_t mask, int32_t other) {
    return (static_cast<uint32_t>(mask) & static_cast<uint32_t>(other)) != 0;
}

}  // namespace Devavuzavez::Assistance
