#pragma once
#include "engine/core/Errors.h"
#include "game/generation/Selector.h"

#include <concepts>
#include <memory>

namespace Devavuzavez::Core {

// An asset that wraps a plain selector, so that a scene can refer to the selector as an asset.
// The deriving adapter creates the wrapped selector in its Initialize. Two forms:
//   SelectorAdapter<TSelector, TProvider, TProviderData, TData>
//   SelectorAdapter<TProvider, TProviderData, TData>   (TSelector = Selector<...>)
template <class... T>
class SelectorAdapter;

template <class TSelector, class TProvider, class TProviderData, class TData>
class SelectorAdapter<TSelector, TProvider, TProviderData, TData>
    : public ISelector<TProvider, TProviderData, TData> {
public:
    TData Select() final {
        static_assert(std::derived_from<TSelector, Core::Selector<TProvider, TProviderData, TData>>,
                      "the wrapped selector derives from Selector of the same provider and data");
        if (!Selector) {
            throw engine::Argument("selector adapter used before Initialize");
        }
        return Selector->Select();
    }
    void Reset() final { throw engine::NotImplemented("a selector adapter cannot be reset"); }
    void Initialize(TProvider& provider) override {
        if (Selector) {
            Selector->Initialize(provider);
        }
    }

    std::unique_ptr<TSelector> Selector;
};

template <class TProvider, class TProviderData, class TData>
class SelectorAdapter<TProvider, TProviderData, TData>
    : public SelectorAdapter<Selector<TProvider, TProviderData, TData>, TProvider, TProviderData,
                             TData> {};

}  // namespace Devavuzavez::Core
