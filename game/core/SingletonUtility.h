#pragma once

namespace Devavuzavez::Core {

// A diagnostic hook every singleton holder calls first when it is made. It is silent: a place
// to break in or to add a message while hunting a duplicate manager.
class SingletonUtility {
public:
    template <class T>
    static void WarningMessage(T* /*creator*/) {}
};

}  // namespace Devavuzavez::Core
