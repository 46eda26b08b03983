#pragma once
#include <cstdint>

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

namespace Devavuzavez::Assistance {

// Layer masks are 32-bit sets of layers, bit n for layer n.
class LayerMaskExtensions {
public:
    // The mask has the bit of layer (taken modulo 32). Layer 31 counts like any other.
    static bool Contains(int32_t mask, int layer);
    static bool Contains(int32_t mask, const engine::SceneObject& object);
    static bool Contains(int32_t mask, const engine::Component& component);
    // The two masks share a layer.
    static bool ContainsMask(int32_t mask, int32_t other);
};

}  // namespace Devavuzavez::Assistance
