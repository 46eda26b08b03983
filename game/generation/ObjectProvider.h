#pragma once
#include "game/generation/Provider.h"
#include "game/generation/SceneTemplate.h"
#include "game/generation/Selector.h"

namespace Devavuzavez::Core {

class ObjectProvider;

// The selector of an object provider: chooses scene object templates.
class ObjectSelector : public Selector<ObjectProvider, SceneTemplate, SceneTemplate> {};

// Hands out scene object templates, as its selector chooses them.
class ObjectProvider : public Provider<ObjectProvider, ObjectSelector, SceneTemplate> {
public:
    using ObjectSelector = Core::ObjectSelector;
};

}  // namespace Devavuzavez::Core
