/*
 * Forwards a component's requests to the world, which holds the state for enabling, routines and
 * timed invokes and is passed the component they belong to. These paths go through owner_ without
 * a null check, so the component must be attached to an object first.
 */
#include "platform/component.h"

#include "platform/game_object.h"
#include "platform/world.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace fg {

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }

void Component::setEnabled(bool enabled) { owner_->world().setComponentEnabled(*this, enabled); }

std::string Component::typeName() const {
    if (type_) return type_->name;
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter; if demangling
    // fails, the raw typeid name is returned.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(typeid(*this).name());
}

RoutineHandle Component::startRoutine(Routine routine) {
    // An inactive object or ancestor refuses the routine: the caller gets an empty handle and the
    // log a warning, but nothing is thrown.
    if (!owner_->activeInHierarchy()) {
        world().log().warning("Routine not started: " + typeName() + " on '" + owner_->name() + "' is inactive");
        return {};
    }
    return world().routines().start(std::move(routine), this);
}

void Component::stopRoutine(RoutineHandle handle) { world().routines().stop(handle); }

void Component::stopAllRoutines() { world().routines().stopAllOf(*this); }

void Component::invoke(const std::string& method, float delay, float repeat) { world().invoke(*this, method, delay, repeat); }

void Component::cancelInvoke(const std::string& method) { world().cancelInvoke(*this, &method); }

void Component::cancelInvoke() { world().cancelInvoke(*this, nullptr); }

bool Component::isInvoking(const std::string& method) const { return world().isInvoking(*this, method); }

}  // namespace fg
