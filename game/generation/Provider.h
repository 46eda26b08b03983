#pragma once
#include "engine/core/Component.h"
#include "game/generation/GenerationContracts.h"
#include "game/generation/Selector.h"
#include "game/generation/SelfType.h"

#include <concepts>
#include <memory>

namespace Devavuzavez::Core {

// A component that hands out what to generate; its selector makes the choice. One family:
//   Provider<TSelf, TSelector, TProviderData, TSelectorData>   Provide/ResetState left open
//   Provider<TSelf, TSelector, TData>       Provide = selector Select, ResetState = its Reset
//   Provider<TSelf, TData>                  TSelector = Selector<TSelf, TData, TData>
// TSelf is the deriving class: Initialize hands the provider to its selector as a TSelf.
template <class TSelf, class... TRest>
class Provider;

template <class TSelf, class TSelector, class TProviderData, class TSelectorData>
class Provider<TSelf, TSelector, TProviderData, TSelectorData> : public engine::Component,
                                                                 public IProvider<TProviderData> {
public:
    virtual void Initialize() {
        static_assert(std::derived_from<TSelector, ISelector<TSelf, TProviderData, TSelectorData>>,
                      "the selector chooses for this provider");
        if (selector) {
            selector->Initialize(SelfAs<TSelf>(this));
        }
    }
    TProviderData Provide() override = 0;
    void ResetState() override = 0;

    TSelector* GetSelector() const { return selector.get(); }
    void SetSelector(std::shared_ptr<TSelector> value) { selector = std::move(value); }

protected:
    std::shared_ptr<TSelector> selector;
};

template <class TSelf, class TSelector, class TData>
class Provider<TSelf, TSelector, TData> : public Provider<TSelf, TSelector, TData, TData> {
public:
    TData Provide() override {
        if (!this->selector) {
            throw engine::Argument("provider has no selector");
        }
        return this->selector->Select();
    }
    void ResetState() override {
        if (this->selector) {
            this->selector->Reset();
        }
    }
};

template <class TSelf, class TData>
class Provider<TSelf, TData> : public Provider<TSelf, Selector<TSelf, TData, TData>, TData> {};

}  // namespace Devavuzavez::Core
