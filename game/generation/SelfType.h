#pragma once
#include "engine/core/Errors.h"

#include <concepts>
#include <string>
#include <typeinfo>

namespace Devavuzavez::Core {

// A self-typed base hands itself to a partner as the class that derives from it. A TSelf that
// does not derive from the base is refused at compile time; a TSelf that derives from the base
// but is not what this object really is (class A : Base<B>) can only be caught at run time.
template <class TSelf, class TBase>
requires std::derived_from<TSelf, TBase> TSelf& SelfAs(TBase* base) {
    auto* self = dynamic_cast<TSelf*>(base);
    if (!self) {
        throw engine::InvalidCast(std::string("self type is not the deriving class: ") +
                                  typeid(TSelf).name());
    }
    return *self;
}

}  // namespace Devavuzavez::Core
