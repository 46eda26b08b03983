/*
 * Counts the references to control blocks and ties each block to its object's life.
 */
#include "engine/core/Handle.h"

namespace engine {

namespace {
uint64_t g_nextInstanceId = 1;
}

namespace detail {
void Retain(ControlBlock* block) {
    if (block) {
        ++block->refs;
    }
}

void Release(ControlBlock* block) {
    if (block && --block->refs == 0 && !block->target) {
        delete block;
    }
}
}  // namespace detail

EngineObject::EngineObject()
    : m_block(new ControlBlock{this, 1}), m_instanceId(g_nextInstanceId++) {}

EngineObject::~EngineObject() {
    // Cleared first, because Release frees a block only when its target is null.
    m_block->target = nullptr;
    detail::Release(m_block);
}

}  // namespace engine
