#pragma once
#include "engine/math/Color.h"

#include <vector>

namespace Devavuzavez::Assistance {

class ColorExtensions {
public:
    // Lays overlayColor over color by its alpha, every channel alpha included:
    // color * (1 - overlay alpha) * color alpha + overlay * overlay alpha.
    static engine::Color NormalBlend(const engine::Color& color, const engine::Color& overlayColor);

    // The map's values in its iteration order.
    template <class Map>
    static std::vector<typename Map::mapped_type> ValuesToArray(const Map& map) {
        std::vector<typename Map::mapped_type> values;
        values.reserve(map.size());
        for (const auto& entry : map) {
            values.push_back(entry.second);
        }
        return values;
    }
};

}  // namespace Devavuzavez::Assistance
