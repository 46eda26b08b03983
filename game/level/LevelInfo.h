#pragma once
#include "engine/core/Core.h"

namespace Devavuzavez::Core {

// Marks a generated level piece with the level number it was built for. Components inside a
// piece read the nearest one: FindInParents<LevelInfo>().
class LevelInfo : public engine::Component {
public:
    int Level() const { return m_level; }
    void SetLevel(int level) { m_level = level; }

private:
    int m_level = 0;
};

}  // namespace Devavuzavez::Core
