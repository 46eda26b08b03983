#pragma once

namespace Devavuzavez::Core {

// Describes the skin types to the data layer, so that skins and the tag manager are JSON
// assets ("Skin", "SkinsTagManager") and the skins manager, the serialiser, skin setters and
// their groups can sit in templates. Safe to call more than once.
void RegisterSkinTypes();
// The skin setters' part of it (called by RegisterSkinTypes).
void RegisterSkinSetterTypes();

}  // namespace Devavuzavez::Core
