#pragma once
#include <memory>

namespace Devavuzavez::Core {

// A value held by a settings asset.
template <class T>
class SettingsProperty {
public:
    SettingsProperty() = default;
    // Implicit on purpose: SettingsProperty<float> speed = 3.0f;
    SettingsProperty(T value) : Value(std::move(value)) {}

    T Value{};
};

// A settings asset that can hold a value of T (usually a pointer to itself, see
// GameSettingsProvider). Assets are shared, read-only data, not scene objects.
template <class T>
class GameSettingsBase {
public:
    virtual ~GameSettingsBase() = default;

    // Replaces the holder with a new one holding someStuff.
    void Init(T* someStuff) {
        SettingsProperty = std::make_unique<Core::SettingsProperty<T*>>(someStuff);
    }

    // None until Init runs.
    std::unique_ptr<Core::SettingsProperty<T*>> SettingsProperty;
};

// Base of every asset the settings provider can hold.
class GameSettingsWrapper : public GameSettingsBase<GameSettingsWrapper> {};

}  // namespace Devavuzavez::Core
