#pragma once
// How skin values appear in data files (colours and gradients use engine/data/MathAdapters.h). Only
// the files that describe skin types include this (SkinsData.cpp, SkinSetterData.cpp).
#include "engine/data/Data.h"
#include "game/skins/SkinTag.h"

#include <memory>

namespace engine {

struct Sprite;

// A skin tag: {"name": "Sky", "id": -822998763, "skinTagType": 1}. Files may leave out the id
// (then it is the hash of the name) and give the kind by name; a bare "Sky" is the tag of that
// name with no kind.
template <>
const ValueType& ValueTypeOf<Devavuzavez::Core::SkinTag>();

// A sprite as the path of its image under assets/ (null for none).
template <>
const ValueType& ValueTypeOf<std::shared_ptr<Sprite>>();

}  // namespace engine
