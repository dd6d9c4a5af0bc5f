#pragma once
// A component base that keeps one live component of type T in a static field. A second
// one, met when a scene is loaded again, destroys its whole scene object.
//
//   class Pool : public BehaviourSingleton<Pool> { ... };
//   if (Pool* pool = Pool::Instance()) ...
//
// A subclass that overrides onCreate or onDestroy calls these versions too.
#include "platform/game_object.h"
#include "platform/world.h"

template <class T>
class BehaviourSingleton : public fg::Component {
public:
    // The claimed component, or nullptr before one is created and after it is destroyed.
    // Never creates one.
    static T* Instance() { return instance.get(); }

    void onCreate() override {
        if (instance) {
            world().destroy(&gameObject());
            return;
        }
        instance = static_cast<T*>(this);
    }

    void onDestroy() override {
        if (instance.get() == static_cast<T*>(this)) instance = nullptr;
    }

protected:
    // A weak handle, so it also reads empty once the claimed object is gone.
    static inline fg::Ref<T> instance;
};
