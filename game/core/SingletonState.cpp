/*
 * Finds a type's slot by linear search, adding a default one on first use.
 */
#include "game/core/SingletonState.h"

namespace Devavuzavez::Core::detail {

SingletonSlot& SingletonState::Slot(std::type_index type) {
    for (Entry& entry : m_entries) {
        if (entry.type == type) {
            return entry.slot;
        }
    }
    // Growing may move the entries and end references handed out earlier.
    m_entries.push_back(Entry{type, SingletonSlot{}});
    return m_entries.back().slot;
}

}  // namespace Devavuzavez::Core::detail
