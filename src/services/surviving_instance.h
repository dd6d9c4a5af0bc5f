#pragma once
// The rule the game's one-per-run components share: the first one created claims the
// class's static field and survives scene loads; a later one (its scene loaded again)
// removes its own object and takes no part.
//
//   void onCreate() override { if (!claimSurvivingInstance(*this, Instance)) return; ... }
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/object.h"
#include "platform/world.h"

// False for a later one, whose object is then destroyed at the end of the frame.
template <class T>
bool claimSurvivingInstance(T& self, fg::Ref<T>& instance) {
    if (instance && instance.get() != &self) {
        self.world().destroy(&self.gameObject());
        return false;
    }
    instance = &self;
    self.world().markToSurvive(&self.gameObject());
    return true;
}
