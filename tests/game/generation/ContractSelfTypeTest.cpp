/*
 * Checks the templates that take the deriving class as their first type argument and cast their
 * base to it. A provider makes its selector and then calls the base Initialize, which hands the
 * provider over; generators do the same with a positioner. Small counting and offset classes make
 * that hand-over visible in returned values and positions. Impostor classes compile with a foreign
 * self type and must fail in Initialize, while the static_asserts cover a self type refused at
 * compile time. The adapter tests wrap an inner selector or positioner and show which calls are
 * forwarded and which throw.
 */
#include "game/generation/DefaultCollector.h"
#include "game/generation/Generator.h"
#include "game/generation/PositionerAdapter.h"
#include "game/generation/Provider.h"
#include "game/generation/SelectorAdapter.h"
#include "support/TestWorld.h"

#include <memory>

namespace core = Devavuzavez::Core;

namespace {

class CountingProvider;

class CountingSelector : public core::Selector<CountingProvider, int, int> {
public:
    // Before a provider is handed over this gives -1, so a missing hand-over can't pass for a
    // count. After that the first call gives 1.
    int Select() override { return provider ? ++selects : -1; }
    void Reset() override { selects = 0; }
    bool HasProvider() const { return static_cast<bool>(provider); }
    int selects = 0;
};

class CountingProvider : public core::Provider<CountingProvider, CountingSelector, int> {
public:
    void Initialize() override {
        // The selector must exist before the base Initialize runs, since that call hands the
        // provider to it.
        selector = std::make_shared<CountingSelector>();
        Provider::Initialize();
    }
};

// Names another class as its self type.
class ImpostorProvider : public core::Provider<CountingProvider, CountingSelector, int> {
public:
    void Initialize() override {
        // The selector itself is valid here, so a failure can only come from the base casting this
        // object to CountingProvider.
        selector = std::make_shared<CountingSelector>();
        Provider::Initialize();
    }
};

class PlainProvider;
class PlainSelector : public core::Selector<PlainProvider, int, int> {
public:
    int Select() override { return 42; }
    void Reset() override {}
};
// The selector type argument is left out, and a class derived from the plain Selector base can
// still be assigned.
class PlainProvider : public core::Provider<PlainProvider, int> {
public:
    void Initialize() override {
        selector = std::make_shared<PlainSelector>();
        Provider::Initialize();
    }
};

class CountingAdapter : public core::SelectorAdapter<CountingSelector, CountingProvider, int, int> {
public:
    void Initialize(CountingProvider& provider) override {
        Selector = std::make_unique<CountingSelector>();
        SelectorAdapter::Initialize(provider);
    }
};

class AdaptedProvider;
class AdapterOfAdapted;
// The base is instantiated while AdapterOfAdapted is still incomplete. There is no Initialize
// override to make a selector, so the caller has to set one first.
class AdaptedProvider : public core::Provider<AdaptedProvider, AdapterOfAdapted, int> {};

struct PlaceData {
    engine::SceneObject* object;
};

class OffsetGenerator;
class OffsetPositioner : public core::IPositioner<PlaceData, OffsetGenerator> {
public:
    // Defined after OffsetGenerator, because the body needs that class to be complete to reach its
    // offset.
    glm::vec3 Place(const PlaceData& data) override;
    void Initialize(OffsetGenerator& generator) override { owner = &generator; }
    // Not owned, and null until Initialize; Place dereferences it, so Initialize has to come
    // first.
    OffsetGenerator* owner = nullptr;
};

class OffsetGenerator
    : public core::Generator<OffsetGenerator, core::DefaultCollector, OffsetPositioner, PlaceData,
                             engine::SceneObject*, const char*> {
public:
    void Initialize() override {
        positioner = std::make_shared<OffsetPositioner>();
        Generator::Initialize();
    }
    engine::SceneObject* Generate(const char* name) override {
        engine::SceneObject& object = GetWorld().CreateObject(name);
        positioner->Place(PlaceData{&object});
        // The collector is optional: without one the object is still placed and returned, just not
        // recorded.
        if (collector) {
            collector->Collect(object);
        }
        return &object;
    }
    void ResetPosition() override { offset = 0; }
    float offset = 0;
};

glm::vec3 OffsetPositioner::Place(const PlaceData& data) {
    // The running offset lives in the generator, not here, so it grows by 10 with each placement:
    // z is 10 for the first object and 20 for the second.
    owner->offset += 10;
    data.object->GetTransform().SetPosition({0, 0, owner->offset});
    return data.object->GetTransform().Position();
}

class ImpostorGenerator
    : public core::Generator<OffsetGenerator, core::DefaultCollector, OffsetPositioner, PlaceData,
                             engine::SceneObject*, const char*> {
public:
    void Initialize() override {
        positioner = std::make_shared<OffsetPositioner>();
        Generator::Initialize();
    }
    engine::SceneObject* Generate(const char*) override { return nullptr; }
    void ResetPosition() override {}
};

class Unrelated : public engine::Component {};

// A self type that is not even derived from the base does not compile.
template <class TSelf, class TBase>
concept CanHandOverAs = requires(TBase* base) {
    // Only an error in the declaration of SelfAs makes this false. An error inside its body would
    // not, so the refusal has to be a constraint there.
    core::SelfAs<TSelf>(base);
};
// The positive case guards the negative one, which would also hold if the expression were invalid
// for all types.
static_assert(
    CanHandOverAs<CountingProvider, core::Provider<CountingProvider, CountingSelector, int>>);
static_assert(!CanHandOverAs<Unrelated, core::Provider<CountingProvider, CountingSelector, int>>);

using SelfTypeTest = TestWorld;

TEST_F(SelfTypeTest, ProviderHandsItselfToItsSelector) {
    auto& provider = Make("Provider").AddComponent<CountingProvider>();
    provider.Initialize();
    ASSERT_NE(provider.GetSelector(), nullptr);
    EXPECT_TRUE(provider.GetSelector()->HasProvider());
    EXPECT_EQ(provider.Provide(), 1);
    EXPECT_EQ(provider.Provide(), 2);
    // The reset reaches the selector's count but leaves its provider in place, otherwise the next
    // value would be -1.
    provider.ResetState();
    EXPECT_EQ(provider.Provide(), 1);
}

TEST_F(SelfTypeTest, ShortProviderFormUsesAPlainSelector) {
    auto& provider = Make("Provider").AddComponent<PlainProvider>();
    provider.Initialize();
    EXPECT_EQ(provider.Provide(), 42);
}

TEST_F(SelfTypeTest, WrongSelfTypeFailsInInitialize) {
    auto& provider = Make("Provider").AddComponent<ImpostorProvider>();
    EXPECT_THROW(provider.Initialize(), engine::InvalidCast);
    // The selector was assigned before the base threw, so it can be read here, but it never
    // received a provider.
    EXPECT_FALSE(provider.GetSelector()->HasProvider());

    auto& generator = Make("Generator").AddComponent<ImpostorGenerator>();
    EXPECT_THROW(generator.Initialize(), engine::InvalidCast);
}

TEST_F(SelfTypeTest, GeneratorPlacesThroughItsPositionerAndCollects) {
    engine::SceneObject& object = Make("Generator");
    auto& collector = object.AddComponent<core::DefaultCollector>();
    auto& generator = object.AddComponent<OffsetGenerator>();
    generator.SetCollector(&collector);
    generator.Initialize();
    EXPECT_EQ(generator.Positioner()->owner, &generator);
    engine::SceneObject* first = generator.Generate("One");
    engine::SceneObject* second = generator.Generate("Two");
    EXPECT_FLOAT_EQ(second->GetTransform().Position().z, 20.0f);
    EXPECT_EQ(generator.BaseCollector(), &collector);
    EXPECT_EQ(collector.FirstCollectedEntity(), first);
    // Clearing one object removes just that entry and leaves the second; the call without an
    // argument empties the rest.
    generator.Clear(first);
    EXPECT_EQ(collector.Collection().size(), 1u);
    generator.Clear();
    EXPECT_TRUE(collector.Collection().empty());
}

TEST_F(SelfTypeTest, SelectorAdapterSelectsThroughItsSelectorAndCannotReset) {
    auto& provider = Make("Provider").AddComponent<CountingProvider>();
    CountingAdapter adapter;
    // The inner selector is made in Initialize, so there is nothing to forward to yet.
    EXPECT_THROW(adapter.Select(), engine::Argument);
    adapter.Initialize(provider);
    EXPECT_EQ(adapter.Select(), 1);
    EXPECT_EQ(adapter.Select(), 2);
    // The adapter throws instead of passing the call on, so the inner count goes on from 2 to 3.
    EXPECT_THROW(adapter.Reset(), engine::NotImplemented);
    EXPECT_EQ(adapter.Select(), 3);  // nothing was reset
}

class AdapterOfAdapted : public core::SelectorAdapter<AdaptedProvider, int, int> {
public:
    void Initialize(AdaptedProvider& provider) override {
        Selector = std::make_unique<Fixed>();
        SelectorAdapter::Initialize(provider);
    }

private:
    class Fixed : public core::Selector<AdaptedProvider, int, int> {
    public:
        // Gives 5 only if the adapter passed its provider on to this inner selector.
        int Select() override { return provider ? 5 : 0; }
        void Reset() override {}
    };
};

TEST_F(SelfTypeTest, ProviderWithAnAdapterCannotBeReset) {
    auto& provider = Make("Provider").AddComponent<AdaptedProvider>();
    // Set before Initialize, which then hands the provider to the adapter and through it to Fixed.
    provider.SetSelector(std::make_shared<AdapterOfAdapted>());
    provider.Initialize();
    EXPECT_EQ(provider.Provide(), 5);
    EXPECT_THROW(provider.ResetState(), engine::NotImplemented);
}

// Select is the only override needed, as the base brings a Reset that throws.
class NoResetSelector : public core::AssetSelector<CountingProvider, int, int> {
public:
    int Select() override { return 1; }
};

TEST_F(SelfTypeTest, AssetSelectorCannotBeReset) {
    NoResetSelector selector;
    EXPECT_THROW(selector.Reset(), engine::NotImplemented);
}

class ForwardingPositionerAdapter
    : public core::PositionerAdapter<OffsetPositioner, PlaceData, OffsetGenerator> {
public:
    void Initialize(OffsetGenerator& generator) override {
        Positioner = std::make_unique<OffsetPositioner>();
        PositionerAdapter::Initialize(generator);
    }
};

TEST_F(SelfTypeTest, PositionerAdapterForwardsToItsPositioner) {
    auto& generator = Make("Generator").AddComponent<OffsetGenerator>();
    ForwardingPositionerAdapter adapter;
    adapter.Initialize(generator);
    engine::SceneObject& piece = Make("Piece");
    const glm::vec3 placed = adapter.Place(PlaceData{&piece});
    EXPECT_FLOAT_EQ(placed.z, 10.0f);
    // The generator was never initialised itself; its changed offset shows that the inner
    // positioner received this very object.
    EXPECT_FLOAT_EQ(generator.offset, 10.0f);
}

}  // namespace
