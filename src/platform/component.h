#pragma once
// The base of every behaviour component. The engine calls the notifications below on
// the main thread; an exception escaping one is logged and ends that notification only.
#include "platform/object.h"
#include "platform/routine.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fg {

class GameObject;
class Transform;
class World;
class Collider2D;
struct ComponentType;

class Component : public Object {
public:
    ~Component() override = default;

    // Notifications, in the order the engine makes them:
    // onCreate once, when the object is first active (for a loaded scene or template:
    // after every object of it exists, before any activation); onActivate/onDeactivate
    // on each change of active-and-enabled; onStart once before the first frame step;
    // onUpdate each frame; onPhysicsStep each 0.02 s physics step; onLateUpdate after
    // the frame step; trigger contacts; onDestroy when the destruction is carried out.
    virtual void onCreate() {}
    virtual void onActivate() {}
    virtual void onDeactivate() {}
    virtual void onStart() {}
    // The frame hooks below drop out of the frame loop the first time their empty base
    // version runs, so a component pays only for the hooks it overrides. An override
    // must not call the base version.
    virtual void onUpdate() { hooks_ &= static_cast<std::uint8_t>(~kUpdateHook); }
    virtual void onPhysicsStep() { hooks_ &= static_cast<std::uint8_t>(~kPhysicsHook); }
    virtual void onLateUpdate() { hooks_ &= static_cast<std::uint8_t>(~kLateHook); }
    virtual void onTriggerEnter(Collider2D&) {}
    virtual void onTriggerStay(Collider2D&) {}
    virtual void onTriggerExit(Collider2D&) {}
    virtual void onDestroy() {}

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const { return activeAndEnabled_; }
    bool started() const { return started_; }

    // The registered type name (or the C++ name when the type is not registered).
    std::string typeName() const;
    const ComponentType* type() const { return type_; }

    // Routines run on this component and stop when its object is deactivated or destroyed.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();

    // Runs the registered method `method` of this component after `delay` seconds of game
    // time (repeating every `repeat` seconds when repeat > 0).
    void invoke(const std::string& method, float delay, float repeat = 0.0f);
    void cancelInvoke(const std::string& method);
    void cancelInvoke();
    bool isInvoking(const std::string& method) const;

    template <class T> T* getComponent() const;

private:
    friend class World;
    friend class GameObject;
    friend class RoutineScheduler;
    friend class ObjectBuilder;

    // What the frame loop tests before each call comes first, near the vtable pointer, so
    // that a component's test and call mostly share one cache line.
    static constexpr std::uint8_t kUpdateHook = 1, kPhysicsHook = 2, kLateHook = 4;
    std::uint8_t hooks_ = kUpdateHook | kPhysicsHook | kLateHook;
    bool activeAndEnabled_ = false;
    bool started_ = false;
    bool enabled_ = true;
    bool created_ = false;
    bool startQueued_ = false;
    bool destroyRequested_ = false;
    std::uint32_t hookIndex_[3] = {0, 0, 0};  // positions in the world's hook lists
    GameObject* owner_ = nullptr;
    const ComponentType* type_ = nullptr;
    std::vector<std::uint32_t> routines_;  // scheduler slots of its running routines
};

}  // namespace fg
