#pragma once
// The five roles of generation: providers hand out what to generate (asking their selector),
// generators turn it into scene objects, positioners place them and collectors keep them.
//
//   provider.Initialize();  generator.Initialize();           // once
//   generator.Generate(provider.Provide());                  // each generation
//   generator.Clear();                                       // removal
//
// The untyped and typed forms of one contract share a name: IGenerator<> is the untyped one.
#include <glm/vec3.hpp>

namespace engine {
class EngineObject;
}

namespace Devavuzavez::Core {

class Collector;

template <class... T>
class IGenerator;

template <>
class IGenerator<> {
public:
    virtual ~IGenerator() = default;
    virtual void Generate() = 0;
};

template <class TOutValue, class TInValue>
class IGenerator<TOutValue, TInValue> {
public:
    virtual ~IGenerator() = default;
    virtual TOutValue Generate(TInValue inValue) = 0;
};

template <class... T>
class ICollectingGenerator;

template <>
class ICollectingGenerator<> : public IGenerator<> {
public:
    virtual Collector* BaseCollector() const = 0;
    virtual void Clear() = 0;
    virtual void Clear(engine::EngineObject* object) = 0;
};

template <class TOutValue, class TInValue>
class ICollectingGenerator<TOutValue, TInValue> : public IGenerator<TOutValue, TInValue> {
public:
    virtual Collector* BaseCollector() const = 0;
    virtual void Clear() = 0;
    virtual void Clear(engine::EngineObject* object) = 0;
    virtual void ResetPosition() = 0;
};

template <class TData, class TGenerator>
class IPositioner {
public:
    virtual ~IPositioner() = default;
    // Moves the object described by data to its place and returns its new world position.
    virtual glm::vec3 Place(const TData& data) = 0;
    virtual void Initialize(TGenerator& generator) = 0;
};

template <class TData>
class IProvider {
public:
    virtual ~IProvider() = default;
    virtual TData Provide() = 0;
    virtual void ResetState() = 0;
};

template <class TProvider, class TProviderData, class TData>
class ISelector {
public:
    virtual ~ISelector() = default;
    virtual TData Select() = 0;
    virtual void Reset() = 0;
    virtual void Initialize(TProvider& provider) = 0;
};

}  // namespace Devavuzavez::Core
