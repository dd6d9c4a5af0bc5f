#pragma once
// Base of everything the engine can destroy, and the weak handle that reads empty
// once a destruction has been carried out.
#include <cstddef>
#include <memory>
#include <type_traits>

namespace fg {

class Object;

// Shared between an object and every handle to it; the object clears it when it dies.
struct LifeToken {
    Object* object = nullptr;
};

class Object {
public:
    Object() : life_(std::make_shared<LifeToken>(LifeToken{this})) {}
    virtual ~Object() { life_->object = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }

private:
    std::shared_ptr<LifeToken> life_;
};

// A weak handle to an engine object. It never dangles: after the object has been
// destroyed (at the end of the frame that asked for it) get() returns nullptr.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : token_(object ? object->lifeToken() : nullptr), ptr_(object) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return token_ && token_->object ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    // Two handles are equal when they name the same live object, or are both empty.
    template <class U>
    bool operator==(const Ref<U>& other) const { return static_cast<const void*>(get()) == static_cast<const void*>(other.get()); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* other) const { return get() == other; }

private:
    std::shared_ptr<LifeToken> token_;
    T* ptr_ = nullptr;
};

}  // namespace fg
