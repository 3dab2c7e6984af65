// TweenDelegate: the callbacks tween cases hold (completion callbacks, delayed
// and next-frame calls, value callbacks). A delegate is a list of calls run in
// the order added; each call may name the engine object it belongs to, and a
// call whose owner has been destroyed does nothing, so a tween that outlives
// the object that started it never touches freed memory.
//
// NOTE: do not add calls to a delegate while it runs; the runner moves a
// completion callback out of its case before running it for that reason.
#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/object.h"

template <class... Args>
class TweenDelegate {
public:
    using Function = std::function<void(Args...)>;

    TweenDelegate() = default;
    TweenDelegate(std::nullptr_t) {}

    // A call that belongs to no object: it runs whenever the delegate runs.
    template <class F>
        requires(std::is_invocable_v<F&, Args...> && !std::is_same_v<std::decay_t<F>, TweenDelegate> &&
                 !std::is_same_v<std::decay_t<F>, std::nullptr_t>)
    TweenDelegate(F&& function)
    {
        head_.function = Function(std::forward<F>(function));
    }

    // A call that belongs to `owner` (a component or scene object) and is
    // skipped once the owner is destroyed. A null owner counts as gone.
    template <class F>
        requires std::is_invocable_v<F&, Args...>
    TweenDelegate(engine::Object* owner, F&& function)
    {
        head_.function = Function(std::forward<F>(function));
        head_.owner = engine::Ref<engine::Object>(owner);
        head_.owned = true;
    }

    // A member function of an engine object, e.g. Bind<&Car::Park>(this).
    // The capture is one pointer, so it never needs the heap.
    template <auto Method, class T>
    static TweenDelegate Bind(T* target)
    {
        return TweenDelegate(target, [target](Args... args) { (target->*Method)(args...); });
    }

    // Runs every call whose owner (if it has one) still exists, in order.
    void operator()(Args... args) const
    {
        Run(head_, args...);
        for (std::size_t i = 0; i < tail_.size(); ++i) Run(tail_[i], args...);
    }

    // Appends the calls of `other` after this delegate's own.
    TweenDelegate& operator+=(TweenDelegate other)
    {
        if (other.head_.function) Append(std::move(other.head_));
        for (Entry& entry : other.tail_) Append(std::move(entry));
        return *this;
    }

    bool IsEmpty() const { return !head_.function && tail_.empty(); }
    explicit operator bool() const { return !IsEmpty(); }
    void Clear()
    {
        head_ = Entry{};
        tail_.clear();
    }

private:
    struct Entry {
        Function function;
        engine::Ref<engine::Object> owner;
        bool owned = false;
    };

    static void Run(const Entry& entry, Args... args)
    {
        if (!entry.function) return;
        if (entry.owned && !entry.owner.IsAlive()) return;
        entry.function(args...);
    }

    void Append(Entry&& entry)
    {
        if (!entry.function) return;
        if (!head_.function) {
            head_ = std::move(entry);
            return;
        }
        tail_.push_back(std::move(entry));
    }

    Entry head_;
    std::vector<Entry> tail_;
};
