#pragma once
#include "engine/core/Errors.h"
#include "engine/core/Handle.h"
#include "game/generation/GenerationContracts.h"

namespace Devavuzavez::Core {

// A plain selector, owned by its provider: it makes the provider's choices.
template <class TProvider, class TProviderData, class TData>
class Selector : public ISelector<TProvider, TProviderData, TData> {
public:
    void Initialize(TProvider& owner) override { provider = &owner; }
    TData Select() override = 0;
    void Reset() override = 0;

protected:
    engine::Handle<TProvider> provider;
};

// Like Selector, for selectors whose sequence cannot be restarted.
template <class TProvider, class TProviderData, class TData>
class AssetSelector : public ISelector<TProvider, TProviderData, TData> {
public:
    void Initialize(TProvider& owner) override { provider = &owner; }
    TData Select() override = 0;
    void Reset() final { throw engine::NotImplemented("an asset selector cannot be reset"); }

protected:
    engine::Handle<TProvider> provider;
};

}  // namespace Devavuzavez::Core
