#pragma once
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <utility>

namespace engine {

// A multicast event. Listeners run in subscription order over the list as it stood when the
// event was raised: listeners added or removed during a raise take effect from the next raise.
// Member listeners are identified by their (object, member) pair, so Remove(this, &T::F)
// undoes Add(this, &T::F); adding the same pair twice makes it run twice, and Remove takes
// away the latest occurrence.
template <class... Args>
class Event {
public:
    using Function = std::function<void(Args...)>;
    using ListenerId = uint64_t;

    template <class T>
    void Add(T* object, void (T::*member)(Args...)) {
        Push(MakeKey(object, member), &CallMember<T>, Function{});
    }

    template <class T>
    void Remove(T* object, void (T::*member)(Args...)) {
        RemoveKey(MakeKey(object, member));
    }

    // A free listener; keep the id to remove it.
    ListenerId Add(Function function) {
        Key key{};
        key.id = ++m_nextId;
        Push(key, &CallFunction, std::move(function));
        return key.id;
    }

    void Remove(ListenerId id) {
        Key key{};
        key.id = id;
        RemoveKey(key);
    }

    void Clear() {
        for (Listener& listener : m_listeners) {
            if (listener.removedAt == kLive) {
                listener.removedAt = ++m_epoch;
                ++m_removed;
            }
        }
        Compact();
    }

    void Invoke(Args... args) {
        const uint64_t epoch = m_epoch;
        const size_t count = m_listeners.size();
        ++m_raising;
        for (size_t i = 0; i < count; ++i) {
            // A deque keeps this reference valid while listeners are appended during the raise.
            const Listener& listener = m_listeners[i];
            if (listener.addedAt <= epoch && listener.removedAt > epoch) {
                listener.call(listener, args...);
            }
        }
        --m_raising;
        Compact();
    }

    void operator()(Args... args) { Invoke(args...); }

    size_t ListenerCount() const {
        size_t live = 0;
        for (const Listener& listener : m_listeners) {
            live += listener.removedAt == kLive ? 1 : 0;
        }
        return live;
    }

private:
    static constexpr uint64_t kLive = ~uint64_t{0};

    struct Key {
        const void* object = nullptr;
        unsigned char member[2 * sizeof(void*)] = {};
        uint64_t id = 0;
        bool operator==(const Key& other) const {
            return object == other.object && id == other.id &&
                   std::memcmp(member, other.member, sizeof(member)) == 0;
        }
    };

    struct Listener {
        Key key;
        void (*call)(const Listener&, Args...);
        Function function;
        uint64_t addedAt;
        uint64_t removedAt;
    };

    template <class T>
    static void CallMember(const Listener& listener, Args... args) {
        using Member = void (T::*)(Args...);
        Member member;
        std::memcpy(&member, listener.key.member, sizeof(Member));
        T* object = static_cast<T*>(const_cast<void*>(listener.key.object));
        (object->*member)(args...);
    }

    static void CallFunction(const Listener& listener, Args... args) { listener.function(args...); }

    template <class T, class M>
    static Key MakeKey(T* object, M member) {
        static_assert(sizeof(M) <= sizeof(Key::member), "member pointer too large");
        Key key{};
        key.object = object;
        std::memcpy(key.member, &member, sizeof(M));
        return key;
    }

    void Push(const Key& key, void (*call)(const Listener&, Args...), Function function) {
        m_listeners.push_back(Listener{key, call, std::move(function), ++m_epoch, kLive});
    }

    void RemoveKey(const Key& key) {
        for (size_t i = m_listeners.size(); i-- > 0;) {
            Listener& listener = m_listeners[i];
            if (listener.removedAt == kLive && listener.key == key) {
                listener.removedAt = ++m_epoch;
                ++m_removed;
                break;
            }
        }
        Compact();
    }

    void Compact() {
        if (m_raising > 0) {
            return;
        }
        if (m_removed == 0) {
            return;
        }
        m_removed = 0;
        std::deque<Listener> live;
        for (Listener& listener : m_listeners) {
            if (listener.removedAt == kLive) {
                live.push_back(std::move(listener));
            }
        }
        m_listeners.swap(live);
    }

    std::deque<Listener> m_listeners;
    uint64_t m_epoch = 0;
    uint64_t m_nextId = 0;
    size_t m_removed = 0;
    int m_raising = 0;
};

}  // namespace engine
