#pragma once
// Skins built in code for the skin tests.
#include "game/skins/SkinTag.h"

#include <glm/vec4.hpp>

#include <memory>
#include <string>

namespace Devavuzavez::Core {
class Skin;
class SkinsManager;
}  // namespace Devavuzavez::Core

namespace skintest {

using Devavuzavez::Core::Skin;
using Devavuzavez::Core::SkinsTagManager;
using Devavuzavez::Core::SkinTag;
using Type = SkinTag::SkinTagType;

// "Color0".. and "Gradient0".., each container led by its not-set tag; one sprite tag "Icon".
std::shared_ptr<SkinsTagManager> MakeTags(int colors, int gradients);
SkinTag ColorTag(int index);
SkinTag GradientTag(int index);
SkinTag SpriteTag();

// Every colour (shade, shade / 2, 1 - shade, 1); every gradient from that colour at 0 to its
// inverse at 1.
std::shared_ptr<Skin> MakeSkin(const SkinsTagManager& tags, float shade, const std::string& name);
glm::vec4 ShadeColor(float shade);
glm::vec4 ShadeEnd(float shade);

// A skin whose gradient `tag` runs from `top` at 0 to `bottom` at 1.
void SetTwoKeyGradient(Skin& skin, const SkinTag& tag, const glm::vec4& top,
                       const glm::vec4& bottom);

}  // namespace skintest
