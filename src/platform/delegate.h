#pragma once
// Comparable callbacks bound to (target, method), and the lists built from them.
// Two delegates are equal when they call the same method on the same target, so a
// listener can remove itself with a freshly made delegate for the same pair.
#include "platform/object.h"

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace fg {

// The call stub of one member function; shared by Delegate::bind and the content
// registry so that both make equal delegates for the same (target, method).
template <auto Method, class C, class R, class... Args>
R memberStub(void* target, Args... args) {
    return (static_cast<C*>(target)->*Method)(std::forward<Args>(args)...);
}

template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    using Stub = R (*)(void*, Args...);

    Delegate() = default;

    // Binds a member function; when the target is an engine object, a call after its
    // destruction does nothing (and returns a default value).
    template <auto Method, class C>
    static Delegate bind(C* target) {
        Delegate d;
        d.target_ = target;
        d.stub_ = &memberStub<Method, C, R, Args...>;
        if constexpr (std::is_base_of_v<Object, C>) d.life_ = target->lifeToken();
        return d;
    }

    // Binds a free function (or static member).
    template <R (*Function)(Args...)>
    static Delegate bind() {
        Delegate d;
        d.stub_ = [](void*, Args... args) -> R { return Function(std::forward<Args>(args)...); };
        return d;
    }

    // Builds a delegate from a target and a stub made elsewhere (the content registry).
    static Delegate fromStub(void* target, Stub stub, std::shared_ptr<LifeToken> life) {
        Delegate d;
        d.target_ = target;
        d.stub_ = stub;
        d.life_ = std::move(life);
        return d;
    }

    explicit operator bool() const { return stub_ != nullptr; }
    bool targetAlive() const { return !life_ || life_->object != nullptr; }
    void* target() const { return target_; }

    R operator()(Args... args) const {
        if (!stub_ || !targetAlive()) {
            if constexpr (std::is_void_v<R>) return;
            else return R{};
        }
        return stub_(target_, std::forward<Args>(args)...);
    }

    bool operator==(const Delegate& other) const { return target_ == other.target_ && stub_ == other.stub_; }

private:
    void* target_ = nullptr;
    Stub stub_ = nullptr;
    std::shared_ptr<LifeToken> life_;
};

// An ordered list of delegates: adding appends, removing takes out the last equal
// entry, invoking calls each entry in order. An invocation works on a snapshot, so a
// handler may add or remove handlers while the list runs.
template <class... Args>
class MulticastDelegate {
public:
    using Handler = Delegate<void(Args...)>;

    void add(const Handler& handler) { handlers_.push_back(handler); }
    bool remove(const Handler& handler) {
        for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
            if (*it == handler) {
                handlers_.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }
    void invoke(Args... args) const {
        if (handlers_.empty()) return;
        const std::vector<Handler> snapshot = handlers_;
        for (const Handler& h : snapshot) h(args...);
    }
    // An empty list stands for a null handler.
    bool empty() const { return handlers_.empty(); }
    std::size_t size() const { return handlers_.size(); }
    void clear() { handlers_.clear(); }
    const std::vector<Handler>& handlers() const { return handlers_; }

private:
    std::vector<Handler> handlers_;
};

// A parameterless event list, the kind that content wires to components' methods.
using EventList = MulticastDelegate<>;

}  // namespace fg
