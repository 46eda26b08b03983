/*
 * Lets code refer to engine objects without owning them. Each object allocates a control block and
 * holds one reference to it; each handle made from an object holds another. The object's
 * destructor nulls the block's target, so remaining handles read as none, and the last of them
 * frees the block.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace engine {

class EngineObject;

// Shared between an object and every handle to it; outlives the object while handles remain.
struct ControlBlock {
    EngineObject* target = nullptr;
    // One for the object itself plus one per handle: an object with two handles has 3.
    uint32_t refs = 0;
};

// Base of everything a handle can point at: scene objects, transforms, components.
class EngineObject {
public:
    EngineObject();
    virtual ~EngineObject();
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;

    ControlBlock* GetControlBlock() const { return m_block; }
    uint64_t GetInstanceId() const { return m_instanceId; }

private:
    ControlBlock* m_block;
    uint64_t m_instanceId;
};

namespace detail {
void Retain(ControlBlock* block);
void Release(ControlBlock* block);
}  // namespace detail

// A non-owning reference that reads as none once its target is destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : m_block(target ? target->GetControlBlock() : nullptr) {
        detail::Retain(m_block);
    }
    Handle(T& target) : Handle(&target) {}
    Handle(const Handle& other) : m_block(other.m_block) { detail::Retain(m_block); }
    // Takes over the reference, so the count stays the same and the source ends up empty.
    Handle(Handle&& other) noexcept : m_block(other.m_block) { other.m_block = nullptr; }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : Handle(other.Get()) {}
    ~Handle() { detail::Release(m_block); }

    Handle& operator=(const Handle& other) {
        // Equal blocks, self-assignment included, need no change in the count.
        if (m_block != other.m_block) {
            detail::Retain(other.m_block);
            detail::Release(m_block);
            m_block = other.m_block;
        }
        return *this;
    }
    Handle& operator=(Handle&& other) noexcept {
        if (this != &other) {
            detail::Release(m_block);
            m_block = other.m_block;
            other.m_block = nullptr;
        }
        return *this;
    }
    Handle& operator=(std::nullptr_t) {
        detail::Release(m_block);
        m_block = nullptr;
        return *this;
    }

    T* Get() const {
        if (!m_block || !m_block->target) {
            return nullptr;
        }
        // The downcast is unchecked; it relies on the constructors accepting only a T, and T must
        // be a complete type here.
        return static_cast<T*>(m_block->target);
    }
    explicit operator bool() const { return Get() != nullptr; }
    // Null when the target is gone, so test the handle before using -> or *.
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    void Reset() { *this = nullptr; }

    // Compares live targets, so an empty handle equals one whose object was destroyed.
    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Handle& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    ControlBlock* m_block = nullptr;
};

}  // namespace engine
