/*
 * Stores a callable of any fitting type in a byte buffer and reaches it through a table of
 * functions made for that type. The constructor places the callable in m_storage and points m_ops
 * at its table; copying, moving, calling and destroying then go through that table. A null m_ops
 * means empty, and the buffer holds a live object exactly while m_ops is set.
 */
#pragma once
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

// A callable kept inside the object, never on the heap, so that pooled tweens can be given
// new callbacks every frame without allocating. A callable larger than the capacity does
// not compile: capture a handle or a pointer instead of big values.
template <class Signature, size_t Capacity = 48>
class InlineFunction;

template <class R, class... Args, size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
public:
    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}

    // Excluding InlineFunction itself keeps copies of a non-const object on the copy constructor;
    // otherwise this template would match better and try to store the wrapper inside itself.
    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, InlineFunction> &&
                                       std::is_invocable_r_v<R, D&, Args...>>>
    InlineFunction(F&& function) {
        static_assert(sizeof(D) <= Capacity, "callable too large: capture less");
        static_assert(alignof(D) <= alignof(std::max_align_t), "callable over-aligned");
        if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D>) {
            if (function == nullptr) {
                return;
            }
        }
        // An empty std::function is stored as no callable, because calling it would throw
        // std::bad_function_call instead of doing nothing.
        if constexpr (IsStdFunction<D>::value) {
            if (!function) {
                return;
            }
        }
        ::new (static_cast<void*>(m_storage)) D(std::forward<F>(function));
        m_ops = &OpsFor<D>::table;
    }

    InlineFunction(const InlineFunction& other) : m_ops(other.m_ops) {
        if (m_ops) {
            m_ops->copy(m_storage, other.m_storage);
        }
    }
    // Reset destroys the moved-from callable in the source, which is left empty and tests false.
    InlineFunction(InlineFunction&& other) noexcept : m_ops(other.m_ops) {
        if (m_ops) {
            m_ops->move(m_storage, other.m_storage);
            other.Reset();
        }
    }
    // m_ops is set only after the copy succeeded: if the callable's copy constructor throws, this
    // object stays empty and the destructor touches nothing.
    InlineFunction& operator=(const InlineFunction& other) {
        if (this != &other) {
            Reset();
            if (other.m_ops) {
                other.m_ops->copy(m_storage, other.m_storage);
                m_ops = other.m_ops;
            }
        }
        return *this;
    }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            if (other.m_ops) {
                other.m_ops->move(m_storage, other.m_storage);
                m_ops = other.m_ops;
                other.Reset();
            }
        }
        return *this;
    }
    InlineFunction& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }
    ~InlineFunction() { Reset(); }

    void Reset() {
        if (m_ops) {
            m_ops->destroy(m_storage);
            m_ops = nullptr;
        }
    }
    explicit operator bool() const { return m_ops != nullptr; }

    // Calling an empty function does nothing (and returns a default value).
    R operator()(Args... args) const {
        if (!m_ops) {
            if constexpr (!std::is_void_v<R>) {
                return R{};
            } else {
                return;
            }
        }
        // The const_cast lets a mutable lambda change its captures even when called through a
        // const InlineFunction.
        return m_ops->invoke(const_cast<unsigned char*>(m_storage), std::forward<Args>(args)...);
    }

private:
    template <class T>
    struct IsStdFunction : std::false_type {};
    template <class S>
    struct IsStdFunction<std::function<S>> : std::true_type {};

    struct Ops {
        R (*invoke)(void*, Args&&...);
        void (*copy)(void*, const void*);
        void (*move)(void*, void*);
        void (*destroy)(void*);
    };

    template <class D>
    struct OpsFor {
        static R Invoke(void* self, Args&&... args) {
            return std::invoke(*static_cast<D*>(self), std::forward<Args>(args)...);
        }
        static void Copy(void* to, const void* from) { ::new (to) D(*static_cast<const D*>(from)); }
        static void Move(void* to, void* from) { ::new (to) D(std::move(*static_cast<D*>(from))); }
        static void Destroy(void* self) { static_cast<D*>(self)->~D(); }
        // One table per callable type, shared by its instances, so each object carries just a
        // pointer.
        static constexpr Ops table{&Invoke, &Copy, &Move, &Destroy};
    };

    const Ops* m_ops = nullptr;  // first: testing for a callback reads the first cache line
    alignas(std::max_align_t) unsigned char m_storage[Capacity];
};

}  // namespace engine
