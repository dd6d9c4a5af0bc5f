// The frame loop and the lifecycle of components.
#include "platform/world.h"

#include <algorithm>

namespace fg {

World::World(ContentRegistry& registry, std::filesystem::path assetRoot, std::uint32_t seed)
    : registry_(registry), random_(seed), assets_(std::move(assetRoot), registry, log_), routines_(log_, time_) {}

World::~World() {
    // Objects are destroyed while the systems are still listed. If shutdown has already been
    // called, this does nothing.
    shutdown();
    systems_.clear();
    // ownedSystems_ go after every object, which may have used them in onDestroy.
}

// A negative scale becomes 0, which stops game time and physics steps while unscaled time runs on.
void World::setTimeScale(float scale) { time_.timeScale = std::max(0.0f, scale); }

void World::addSystem(EngineSystem* system) {
    // The list order is the order in which systems are called each frame; adding one twice does
    // not make it run twice.
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

EngineSystem& World::addSystem(std::unique_ptr<EngineSystem> system) {
    EngineSystem& s = *system;
    ownedSystems_.push_back(std::move(system));
    addSystem(&s);
    return s;
}

// Ends the calls to the system but does not free it: one owned by the world stays in
// ownedSystems_.
void World::removeSystem(EngineSystem* system) { std::erase(systems_, system); }

void World::logException(Component& c, const char* what, const char* message) {
    log_.error(c.typeName() + "." + what + " on '" + c.gameObject().name() + "' threw: " + message);
}

// ---- activation --------------------------------------------------------------------

void World::refreshComponent(Component& c, bool objectActive) {
    GameObject& o = *c.owner_;
    // Before registration nothing is sent; registerBatch brings the component up to date later.
    if (!o.registered_) return;
    if (objectActive && !c.created_ && !c.destroyRequested_) {
        // Set before the call, so a refresh triggered from inside onCreate does not create the
        // component again. Creation needs an active object but not an enabled component.
        c.created_ = true;
        notify(c, "onCreate", [&] { c.onCreate(); });
        // onCreate may have switched off or destroyed its own object, so the state is read again.
        objectActive = o.activeInHierarchy() && !o.destroyRequested_;
    }
    const bool should = objectActive && c.enabled_ && c.created_ && !c.destroyRequested_;
    // Routines end when the object goes inactive, not when the component alone is disabled.
    if (!objectActive) routines_.stopAllOf(c);
    if (should == c.activeAndEnabled_) return;
    // Stored before the notification, so that nested changes compare against the new state. A
    // component that disables itself in onActivate gets onDeactivate from the nested call; it is
    // then still queued below, but runStartPhase holds it back until it is active.
    c.activeAndEnabled_ = should;
    if (should) {
        notify(c, "onActivate", [&] { c.onActivate(); });
        if (!c.started_) queueStart(c);
    } else {
        notify(c, "onDeactivate", [&] { c.onDeactivate(); });
    }
}

void World::refreshActivation(GameObject& object) {
    const bool active = object.activeInHierarchy() && !object.destroyRequested_;
    // Index loops: a notification may add components or children.
    for (std::size_t i = 0; i < object.components_.size(); ++i) refreshComponent(*object.components_[i], active);
    // A copy, because notifications may add or remove children during the loop. Each child works
    // out its own activity in the recursive call.
    const std::vector<Transform*> children = object.transform_.children();
    for (Transform* child : children) refreshActivation(child->gameObject());
}

void World::objectLayerChanged(GameObject& object) {
    for (EngineSystem* s : systems_) s->objectLayerChanged(object);
}

void World::setObjectActive(GameObject& object, bool active) {
    if (object.active_ == active) return;
    object.active_ = active;
    // An object not yet registered only stores the flag. Children that were already inactive for
    // another reason see no change and get no notification.
    if (object.registered_) refreshActivation(object);
}

void World::setComponentEnabled(Component& component, bool enabled) {
    if (component.enabled_ == enabled) return;
    component.enabled_ = enabled;
    GameObject& o = *component.owner_;
    refreshComponent(component, o.activeInHierarchy() && !o.destroyRequested_);
}

Component* World::addComponent(GameObject& object, std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->owner_ = &object;
    // typeid of the dereferenced pointer gives the most derived class, so the lookup works through
    // the base pointer. A type set beforehand is kept.
    if (!c->type_) c->type_ = registry_.find(typeid(*c));
    object.components_.push_back(std::move(component));
    // Components of an unregistered object enter the hook lists in registerBatch instead; entering
    // them here too would list them twice.
    if (object.registered_) {
        addToHookLists(*c);
        refreshComponent(*c, object.activeInHierarchy() && !object.destroyRequested_);
    }
    return c;
}

void World::registerBatch(const std::vector<GameObject*>& batch, int scene) {
    for (GameObject* o : batch) {
        // The whole batch is registered and listed before the first onCreate, so code there can
        // already add components to, or switch, any object of the batch.
        o->registered_ = true;
        // Only objects without a parent are given the scene number here.
        if (!o->transform_.parent()) o->scene_ = scene;
        for (auto& c : o->components_) {
            addToHookLists(*c);
        }
    }
    // Every creation of the batch runs before any activation.
    for (GameObject* o : batch) {
        if (!o->activeInHierarchy() || o->destroyRequested_) continue;
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            // A component added by an earlier onCreate was already created through addComponent
            // and is skipped.
            if (c.created_ || c.destroyRequested_) continue;
            c.created_ = true;
            notify(c, "onCreate", [&] { c.onCreate(); });
        }
    }
    for (GameObject* o : batch) {
        // Worked out afresh, since the creations above may have switched objects off or destroyed
        // them.
        const bool active = o->activeInHierarchy() && !o->destroyRequested_;
        for (std::size_t i = 0; i < o->components_.size(); ++i) refreshComponent(*o->components_[i], active);
    }
}

void World::queueStart(Component& c) {
    // The mark keeps a component to one queue entry however often it is switched off and on before
    // its start.
    if (c.startQueued_) return;
    c.startQueued_ = true;
    startQueue_.emplace_back(&c);
}

void World::runStartPhase() {
    if (startQueue_.empty()) return;
    std::vector<Ref<Component>> waiting;
    // Components queued by a start call are started in this same phase.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        // Copied to a plain pointer, because onStart may queue more components and move the
        // queue's storage. An entry whose component is gone gives null and drops out.
        Component* c = startQueue_[i].get();
        if (!c || c->started_) continue;
        if (!c->activeAndEnabled_ || c->destroyRequested_) {
            // An inactive component keeps both its entry and its queued mark, so it starts in the
            // first start phase that finds it active.
            waiting.emplace_back(c);
            continue;
        }
        // Both flags change before the call, so toggling the component inside onStart does not
        // queue it again.
        c->startQueued_ = false;
        c->started_ = true;
        notify(*c, "onStart", [&] { c->onStart(); });
    }
    startQueue_ = std::move(waiting);
}

// ---- the frame ---------------------------------------------------------------------

void World::runFrame(double realSeconds) {
    if (shutDown_) return;
    // 1. Time
    const double unscaled = std::clamp(realSeconds, 0.0, static_cast<double>(Time::kMaxFrameTime));
    const double scaled = unscaled * time_.timeScale;
    gameTime_ += scaled;
    realTime_ += std::max(realSeconds, 0.0);
    time_.unscaledDeltaTime = static_cast<float>(unscaled);
    time_.deltaTime = static_cast<float>(scaled);
    time_.time = static_cast<float>(gameTime_);
    time_.unscaledTime += static_cast<float>(unscaled);
    time_.realtimeSinceStartup = static_cast<float>(realTime_);
    ++time_.frameCount;

    // 2. Input
    input_.beginFrame();
    // Clicks made by the pump run here, before this frame's physics and updates.
    if (inputPump_) inputPump_(input_);

    // 3. Physics steps
    physicsAccumulator_ += scaled;
    const double step = time_.fixedDeltaTime;
    // Takes as many whole steps as have built up and carries the rest over: with a step of 0.02
    // and 0.05 gathered, two run and 0.01 remains. The small allowance lets a remainder just short
    // of a step through rounding still count. The step must be above zero, or the loop would not
    // end.
    while (physicsAccumulator_ + 1e-9 >= step) {
        physicsAccumulator_ -= step;
        inPhysicsStep_ = true;
        const float frameDelta = time_.deltaTime;
        // Code that reads deltaTime during a physics step gets the fixed step; the frame's own
        // value is put back afterwards.
        time_.deltaTime = time_.fixedDeltaTime;
        runHook(1, Component::kPhysicsHook, "onPhysicsStep", &Component::onPhysicsStep);
        for (EngineSystem* s : systems_) s->physicsStep(time_.fixedDeltaTime);
        routines_.resumePhysicsWaiters();
        time_.deltaTime = frameDelta;
        inPhysicsStep_ = false;
    }

    // 4. Start phase, 5. frame step
    runStartPhase();
    runHook(0, Component::kUpdateHook, "onUpdate", &Component::onUpdate);

    // 6. Routines and delayed calls
    routines_.resumeFrameWaiters();
    runInvokes();

    // 7. Late work
    runHook(2, Component::kLateHook, "onLateUpdate", &Component::onLateUpdate);
    for (EngineSystem* s : systems_) s->lateFrame();

    // 8. Render
    for (EngineSystem* s : systems_) s->render();

    // 9. End of frame
    processEndOfFrame();
}

void World::addToHookLists(Component& c) {
    for (int l = 0; l < 3; ++l) {
        // The position is remembered so that removal needs no search. Each component enters all
        // three lists; runHook later drops those that do not use a hook.
        c.hookIndex_[l] = static_cast<std::uint32_t>(hookLists_[l].items.size());
        hookLists_[l].items.push_back(&c);
    }
}

void World::removeFromHookLists(Component& c) {
    for (int l = 0; l < 3; ++l) {
        auto& items = hookLists_[l].items;
        // The slot may already have been emptied by runHook, so it is checked before use. It is
        // set to null rather than erased, because a loop in runHook may be under way and its
        // indices must not shift.
        if (c.hookIndex_[l] < items.size() && items[c.hookIndex_[l]] == &c) {
            items[c.hookIndex_[l]] = nullptr;
            hookLists_[l].dirty = true;
        }
    }
}

void World::compactHookLists() {
    for (int l = 0; l < 3; ++l) {
        HookList& list = hookLists_[l];
        if (!list.dirty) continue;
        std::erase(list.items, nullptr);
        // Erasing shifts the later entries, so their remembered positions are rewritten; otherwise
        // removeFromHookLists would miss them. The order of the components is kept.
        for (std::size_t i = 0; i < list.items.size(); ++i) list.items[i]->hookIndex_[l] = static_cast<std::uint32_t>(i);
        list.dirty = false;
    }
}

void World::runHook(int list, std::uint8_t bit, const char* name, void (Component::*hook)()) {
    // Index loop to the count at the start: components added meanwhile are not started yet
    // and would be skipped anyway, and the list only shrinks when compacted at the frame's end.
    auto& items = hookLists_[list].items;
    const std::size_t count = items.size();
    // The components lie all over the heap: in a crowd too large for the caches, asking
    // for the ones a few places ahead (and then for their objects, which hold the
    // transforms) hides most of the wait for memory. A small list stays in the caches,
    // where the asking would only cost time.
    constexpr std::size_t kCrowd = 2048, kAhead = 8, kOwnerAhead = 4;
    // Stops short of the end so that i + kAhead stays inside the list: of 5000 items, asking ends
    // before 4992 and the furthest index read is 4999.
    const std::size_t askUntil = count >= kCrowd ? count - kAhead : 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (i < askUntil) {
            if (const Component* next = items[i + kAhead]) {
                const char* bytes = reinterpret_cast<const char*>(next);
                for (int line = 0; line < 5; ++line) __builtin_prefetch(bytes + 64 * line);
            }
            if (const Component* soon = items[i + kOwnerAhead]) {
                const char* owner = reinterpret_cast<const char*>(soon->owner_);
                __builtin_prefetch(owner);
                __builtin_prefetch(owner + 64);
            }
        }
        Component* c = items[i];
        // Covers slots emptied during the loop as well as components that are switched off or
        // still waiting for onStart.
        if (!c || !c->activeAndEnabled_ || !c->started_) continue;
        notify(*c, name, [c, hook] { (c->*hook)(); });
        // The bit is tested after the call. The second test matters when the hook destroyed its
        // own component and the slot is already empty.
        if (!(c->hooks_ & bit) && items[i] == c) {
            items[i] = nullptr;  // its hook is the empty base version: never call it again
            hookLists_[list].dirty = true;
        }
    }
}

void World::processEndOfFrame() {
    for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
        // Due times are in game time, so delayed destructions wait while the time scale is 0. An
        // entry whose target is already gone is simply removed.
        if (it->due <= gameTime_) {
            if (Object* o = it->target.get()) {
                if (it->isObject) destroy(static_cast<GameObject*>(o));
                else destroy(static_cast<Component*>(o));
            }
            it = delayedDestroys_.erase(it);
        } else {
            ++it;
        }
    }
    carryOutDestructions();
    // A scene's creations may destroy duplicates; carry those out in the same frame.
    for (int guard = 0; pendingScene_ && guard < 8; ++guard) {
        const int index = *pendingScene_;
        // Cleared before loading, so a request made during the load is not wiped out.
        pendingScene_.reset();
        performSceneLoad(index);
        carryOutDestructions();
    }
    // Runs after the destructions, which leave empty slots, and outside any hook loop, where
    // entries may be moved.
    compactHookLists();
    for (EngineSystem* s : systems_) s->endFrame();
}

void World::shutdown() {
    if (shutDown_) return;
    // Set first, so a nested call returns at once and runFrame does nothing from here on.
    shutDown_ = true;
    for (Transform* root : rootTransforms()) destroy(&root->gameObject());
    carryOutDestructions();
    // Cleared after the destructions, which also discards entries added while they were carried
    // out.
    delayedDestroys_.clear();
    invokes_.clear();
}

// ---- delayed calls -----------------------------------------------------------------

void World::invoke(Component& component, const std::string& method, float delay, float repeat) {
    // Unknown names are refused here, so runInvokes can use the looked-up method without a test.
    if (!component.type_ || !component.type_->method(method)) {
        log_.error("Cannot invoke '" + method + "' on " + component.typeName() + ": no such registered method");
        return;
    }
    // A negative delay means due now, and a repeat of zero or less means a single call.
    invokes_.push_back({Ref<Component>(&component), method, gameTime_ + std::max(0.0f, delay), repeat});
}

void World::cancelInvoke(Component& component, const std::string* method) {
    std::erase_if(invokes_, [&](const PendingInvoke& p) {
        // A null method cancels all calls of the component.
        return p.target.get() == &component && (!method || p.method == *method);
    });
}

bool World::isInvoking(const Component& component, const std::string& method) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const PendingInvoke& p) { return p.target.get() == &component && p.method == method; });
}

void World::runInvokes() {
    // The size is read again on each pass, so a call added by another with no delay still runs in
    // this frame.
    for (std::size_t i = 0; i < invokes_.size();) {
        Component* c = invokes_[i].target.get();
        if (!c) {
            invokes_.erase(invokes_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // A call that is due waits while its object is inactive.
        if (invokes_[i].due > gameTime_ || !c->gameObject().activeInHierarchy()) {
            ++i;
            continue;
        }
        // Copied, and the entry moved on or erased before the call, because the method may itself
        // add or cancel calls and so shift the list.
        const std::string method = invokes_[i].method;
        if (invokes_[i].repeat > 0.0f) {
            // Counts from the due time, not from now, to keep the rhythm. Overdue calls are made
            // up one per frame: due 1.0 with repeat 0.5 at time 2.2 runs once now and is next due
            // at 1.5.
            invokes_[i].due += invokes_[i].repeat;
            ++i;
        } else {
            invokes_.erase(invokes_.begin() + static_cast<std::ptrdiff_t>(i));
        }
        const MethodInfo* m = c->type_->method(method);
        notify(*c, method.c_str(), [&] { m->stub(m->target(c)); });
    }
}

}  // namespace fg
