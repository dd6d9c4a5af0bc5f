/*
 * Runs a dive as a state machine: Idle, Firing while the hook is out, Retracting while it comes
 * back, then Idle again. Outside code asks for a state through setLauncherState, which runs the
 * exit step of the old state and the enter step of the new one; onUpdate then does the per-frame
 * work and ends the dive or the reel-in. Entering Firing spawns the equipped hook and gives it the
 * rod's values, and leaving Retracting destroys it. PlayerStats and PlayerInventory must be in the
 * scene, while the camera manager and button panel are optional.
 */
#include "fishing/hook_launcher.h"

#include "boat/camera_manager.h"
#include "fishing/hook_attacking.h"
#include "fishing/hook_movement.h"
#include "fishing/hook_trail_manager.h"
#include "platform/world.h"
#include "services/event_center.h"
#include "state/game_prefs.h"
#include "state/player_inventory.h"
#include "state/player_stats.h"

#include <glm/glm.hpp>

#include <stdexcept>

namespace {

using State = HookLauncher::HookLauncherState;

PlayerStats& stats() {
    PlayerStats* s = PlayerStats::Instance.get();
    if (!s) throw std::logic_error("HookLauncher needs a PlayerStats in the scene");
    return *s;
}

PlayerInventory& inventory() {
    PlayerInventory* i = PlayerInventory::Instance.get();
    if (!i) throw std::logic_error("HookLauncher needs a PlayerInventory in the scene");
    return *i;
}

// The camera is optional: without a manager the view simply stays where it is.
void moveCamera(fg::GameObject* target, fg::CameraBlendStyle style) {
    if (CameraManager* camera = CameraManager::Instance.get())
        camera->ChangeCameraTarget(target ? &target->transform() : nullptr, style, 1.0f);
}

}  // namespace

const char* launcherStateName(HookLauncher::HookLauncherState state) {
    switch (state) {
        case State::Inactive: return "Inactive";
        case State::Idle: return "Idle";
        case State::Firing: return "Firing";
        case State::Retracting: return "Retracting";
    }
    // Reached only by a value outside the enumeration; a switch without a default lets the
    // compiler warn when a new state has no name here.
    return "Unknown";
}

void HookLauncher::onStart() { setLauncherState(State::Inactive); }

void HookLauncher::onUpdate() {
    if (state == State::Firing) FiringState();
    // Tested again: a dive that ended just now takes its first reel-in step this frame.
    if (state == State::Retracting) RetractingState();
}

// The new state is stored before the exit step runs, so code called from there already reads the
// new one. Asking for the current state is not ignored: Idle to Idle raises the idle event again.
void HookLauncher::setLauncherState(HookLauncherState newState) {
    const State old = state;
    state = newState;
    if (old == State::Firing) exitFiringState();
    else if (old == State::Retracting) exitRetractingState();
    // Each test reads the state left by the step before (a listener may change it).
    if (state == State::Idle) enterIdleState();
    if (state == State::Firing) enterFiringState();
    if (state == State::Retracting) enterRetractingState();
}

void HookLauncher::enterIdleState() {
    enterIdleStateEvent.invoke();
    moveCamera(playerTransform.get(), fg::CameraBlendStyle::EaseInOut);
}

void HookLauncher::enterFiringState() {
    const HookItem* equipped = stats().currentHook.get();
    // Without a hook or a rod the dive could never end: stay idle rather than fire for good.
    if (!equipped || !equipped->hookProjectile || !stats().currentRod) {
        // Assigned directly, not through setLauncherState, so the idle event and camera move are
        // not repeated for a shot that never happened.
        state = State::Idle;
        throw std::logic_error(!stats().currentRod ? "HookLauncher: no rod is equipped"
                                                   : "HookLauncher: no hook (with a projectile) is equipped");
    }
    fg::GameObject* point = firingPoint.get();
    if (!point) throw std::logic_error("HookLauncher on '" + gameObject().name() + "' has no firing point");
    fg::GameObject* hook =
        world().instantiate(*equipped->hookProjectile, point->transform().position(), point->transform().rotation());
    currnetHook = hook;
    setCurrentHookProperties(*hook);
    moveCamera(hook, fg::CameraBlendStyle::Linear);
    currentDepth = 0.0f;
    enterFiringStateEvent.invoke();
    world().log().message("hook spawn");
    if (HookAttacking* attacking = currentHookAttacking.get()) attacking->isRetracting = false;
}

// The three components are checked before any handle is stored, so either all are taken over or
// none. Only the first one missing is named in the log.
void HookLauncher::setCurrentHookProperties(fg::GameObject& hook) {
    HookMovement* movement = hook.getComponent<HookMovement>();
    HookAttacking* attacking = hook.getComponent<HookAttacking>();
    HookTrailManager* trail = hook.getComponent<HookTrailManager>();
    const char* missing = !movement    ? " could not find a HookMovement component in the current hook"
                          : !attacking ? " could not find a HookAttacking component in the current hook"
                          : !trail     ? " could not find a HookTrail component in the current hook"
                                       : nullptr;
    if (missing) {
        world().log().error(gameObject().name() + missing);
        return;
    }
    currentHookMovement = movement;
    currentHookAttacking = attacking;
    currentHookTrail = trail;
    const PlayerStats& s = stats();
    // Copied once per launch, so a rod changed during a dive does not alter the hook already out.
    // FiringState, by contrast, reads maxDepthTime from the current rod on every frame.
    if (s.currentRod) {
        movement->moveSpeed = static_cast<float>(s.currentRod->speed);
        movement->retractionSpeed = static_cast<float>(s.currentRod->retractionSpeed);
        movement->lineLength = static_cast<float>(s.currentRod->lineLength);
    }
    if (s.currentHook) attacking->damage = s.currentHook->damage;
}

// currentDepth counts seconds since launch, not distance. With a maxDepthTime of 10 the dive ends
// on the first frame whose sum reaches 10, or sooner if the unscaled fish list fills up.
void HookLauncher::FiringState() {
    currentDepth += world().time().deltaTime;
    if (FishingButtonPanel* panel = inGameButton.get()) panel->DisbaleFishingButton();
    const RodItem* rod = stats().currentRod.get();
    if (!rod) throw std::logic_error("HookLauncher: no rod is equipped");
    // One end of the dive per frame, even when both conditions hold.
    if (inventory().isUnscaledFishFull() || currentDepth >= static_cast<float>(rod->maxDepthTime)) {
        // Comes after the panel was locked for this frame: the change of state runs
        // exitFiringState, which unlocks it, and the other order would leave the buttons locked.
        // The retract listeners have also run by the time the saves are made.
        setLauncherState(State::Retracting);
        EventCenter::Instance().TriggerEventListener("隐藏钓鱼按钮");
        // The catch and the money it leaves go to disk together.
        GamePrefs::SaveTogether([this] {
            inventory().Save();
            stats().Save();
        });
    }
}

void HookLauncher::exitFiringState() {
    if (FishingButtonPanel* panel = inGameButton.get()) panel->EnableFishingButton();
}

void HookLauncher::enterRetractingState() {
    fg::GameObject* point = firingPoint.get();
    fg::Transform* target = point ? &point->transform() : nullptr;
    if (HookMovement* movement = currentHookMovement.get()) movement->RetractHook(target);
    if (HookTrailManager* trail = currentHookTrail.get()) trail->enableRetractionLine(target);
    enterRetractStateEvent.invoke();
    // Set after the event, so retract listeners still find isRetracting false on the hook.
    if (HookAttacking* attacking = currentHookAttacking.get()) attacking->isRetracting = true;
}

void HookLauncher::RetractingState() {
    const fg::GameObject* hook = currnetHook.get();
    const fg::GameObject* point = firingPoint.get();
    // A hook that is gone cannot come back: treat it as back rather than reel for ever.
    if (!hook || !point) {
        setLauncherState(State::Idle);
        return;
    }
    const glm::vec3 h = hook->transform().position();
    const glm::vec3 p = point->transform().position();
    // Compares x and y only, so a hook and a firing point drawn at different z can still meet.
    if (glm::distance(glm::vec2(h), glm::vec2(p)) <= kReturnDistance) setLauncherState(State::Idle);
}

// On the way to Idle, enterIdleState runs right after this and moves the camera again, to
// playerTransform, so that target is the last one given.
void HookLauncher::exitRetractingState() {
    resetCurrentHookProperties();
    fg::Transform* parent = transform().parent();
    moveCamera(parent ? &parent->gameObject() : nullptr, fg::CameraBlendStyle::Linear);
}

// Caught fish are children of the hook by now and go with it.
void HookLauncher::resetCurrentHookProperties() {
    // The handle reads empty once the destruction is carried out at the end of the frame.
    if (fg::GameObject* hook = currnetHook.get()) world().destroy(hook);
    currentHookMovement = nullptr;
}
