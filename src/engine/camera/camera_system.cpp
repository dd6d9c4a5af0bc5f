/*
 * Chooses one live virtual camera per frame and lets the active brains move towards it. Cameras
 * and brains that are active before the system exists are signed in by the constructor; later ones
 * sign themselves in on activation, drawing on the same activation counter.
 */
#include "platform/camera_system.h"

namespace fg {

CameraSystem::CameraSystem(World& world) : world_(world) {
    for (VirtualCamera* c : world.findObjectsOfType<VirtualCamera>())
        if (c->isActiveAndEnabled()) {
            c->activation_ = ++activations_;
            cameras_.emplace_back(c);
        }
    for (CameraBrain* b : world.findObjectsOfType<CameraBrain>())
        if (b->isActiveAndEnabled()) brains_.emplace_back(b);
}

VirtualCamera* CameraSystem::liveCamera() const {
    VirtualCamera* best = nullptr;
    for (const Ref<VirtualCamera>& ref : cameras_) {
        VirtualCamera* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        // On equal priority the latest activation wins: with activations 3 and 5 at priority 10,
        // the camera with 5 is live.
        if (!best || c->priority_ > best->priority_ ||
            (c->priority_ == best->priority_ && c->activation_ > best->activation_))
            best = c;
    }
    return best;
}

void CameraSystem::lateFrame() {
    // Chosen once before the loop, so all brains work from the same camera.
    VirtualCamera* live = liveCamera();
    const Time& time = world_.time();
    // A brain's update moves only transforms and lenses; it never signs cameras in or out.
    for (const Ref<CameraBrain>& ref : brains_) {
        CameraBrain* brain = ref.get();
        if (brain && brain->isActiveAndEnabled())
            brain->update(live, brain->ignoreTimeScale_ ? time.unscaledDeltaTime : time.deltaTime);
    }
}

}  // namespace fg
