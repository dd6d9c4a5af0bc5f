/*
 * Ties strings to component types, data members and methods so that content can refer to them by
 * name. One function does it all, with a statement per component that chains its fields and
 * methods. The strings are written out by hand: renaming a member in C++ leaves its string as it
 * was, while changing a string breaks the content that uses it. Order matters for FishHealth,
 * which looks up the entry made for Health. Members left out of the chains are set by the classes
 * themselves or by other code.
 */
#include "fishing/fishing_types.h"

#include "boat/camera_manager.h"
#include "fishing/catch_popup.h"
#include "fishing/dive_gauge.h"
#include "fishing/dive_summary.h"
#include "fishing/fish_health.h"
#include "fishing/fish_movement.h"
#include "fishing/fishing_sound_clips.h"
#include "fishing/fishing_sound_manger.h"
#include "fishing/fishing_test_driver.h"
#include "fishing/health.h"
#include "fishing/hook_attacking.h"
#include "fishing/hook_launcher.h"
#include "fishing/hook_movement.h"
#include "fishing/hook_trail_manager.h"
#include "fishing/hooked_fish.h"
#include "fishing/splash_burst.h"
#include "fishing/ocean_ambient_sound.h"
#include "fishing/parallax_layer.h"
#include "fishing/scenery_motion.h"
#include "fishing/scene_object_spawner.h"
#include "platform/content.h"

// Health, HookAttacking and FishMovement name this function as a friend, and Health needs it to,
// because MaxHealth is protected. The friend declarations match this exact signature in the global
// namespace, so moving or changing the function here alone loses that access.
void registerFishingTypes(fg::ContentRegistry& registry) {
    using Reset = void (CameraManager::*)();
    // The casts to Reset pick the overloads that take no arguments; an overloaded name by itself
    // would not tell the compiler which function is meant.
    registry.component<CameraManager>("CameraManager")
        .field("defaultCameraZoom", &CameraManager::defaultCameraZoom)
        .field("defaultCameraZoomSpeed", &CameraManager::defaultCameraZoomSpeed)
        .field("curve", &CameraManager::curve)
        .field("defaultBlendStyle", &CameraManager::defaultBlendStyle)
        .field("defaultBlendTime", &CameraManager::defaultBlendTime)
        .method<static_cast<Reset>(&CameraManager::resetCameraTarget)>("resetCameraTarget")
        .method<static_cast<Reset>(&CameraManager::resetCameraZoom)>("resetCameraZoom");

    // The three events are the very objects the launcher invokes on entering Idle, Firing and
    // Retracting. The state itself is not a field, since onStart puts every launcher into
    // Inactive.
    registry.component<HookLauncher>("HookLauncher")
        .field("firingPoint", &HookLauncher::firingPoint)
        .field("inGameButton", &HookLauncher::inGameButton)
        .field("playerTransform", &HookLauncher::playerTransform)
        .field("enterIdleStateEvent", &HookLauncher::enterIdleStateEvent)
        .field("enterFiringStateEvent", &HookLauncher::enterFiringStateEvent)
        .field("enterRetractStateEvent", &HookLauncher::enterRetractStateEvent);

    // moveSpeed, retractionSpeed and lineLength set here last only until launch:
    // HookLauncher::setCurrentHookProperties overwrites them from the equipped rod. The steering
    // and position limits are not touched by the launcher, so those are tuned in content.
    registry.component<HookMovement>("HookMovement")
        .field("moveSpeed", &HookMovement::moveSpeed)
        .field("retractionSpeed", &HookMovement::retractionSpeed)
        .field("lineLength", &HookMovement::lineLength)
        .field("rotationSpeed", &HookMovement::rotationSpeed)
        .field("maxSteerAngle", &HookMovement::maxSteerAngle)
        .field("maxYPosition", &HookMovement::maxYPosition)
        .field("minXPosition", &HookMovement::minXPosition)
        .field("maxXPosition", &HookMovement::maxXPosition)
        .field("obstacles", &HookMovement::obstacles)
        .method<&HookMovement::EnableControls>("EnableControls")
        .method<&HookMovement::HandlePlayerMovement>("HandlePlayerMovement");
    // damage is replaced at launch by the equipped hook's damage, and the launcher switches
    // isRetracting itself. attackCoolDown does take effect from content, as onStart copies it into
    // the timer.
    registry.component<HookAttacking>("HookAttacking")
        .field("damage", &HookAttacking::damage)
        .field("targetTag", &HookAttacking::targetTag)
        .field("attackCoolDown", &HookAttacking::attackCoolDown)
        .field("isRetracting", &HookAttacking::isRetracting)
        .field("surfaceY", &HookAttacking::surfaceY)
        .field("surfaceSplash", &HookAttacking::surfaceSplash);
    // A hook template needs this component beside HookMovement and HookAttacking. If one of the
    // three is missing, the launcher logs an error and hands over none of the rod's or hook's
    // values.
    registry.component<HookTrailManager>("HookTrailManager")
        .field("width", &HookTrailManager::width)
        .field("bufferTime", &HookTrailManager::bufferTime)
        .field("hookPoint", &HookTrailManager::hookPoint);

    // Must come before FishHealth, which requires this entry by name. currentHealth is not a field
    // because onCreate overwrites it with MaxHealth.
    registry.component<Health>("Health").field("MaxHealth", &Health::MaxHealth);
    registry.component<FishHealth>("FishHealth")
        .inherit<Health>(registry.require("Health"))
        .field("FishItem", &FishHealth::FishItem)
        .field("hitSound", &FishHealth::hitSound)
        .field("flashColor", &FishHealth::flashColor)
        .field("flashDuration", &FishHealth::flashDuration)
        .field("catchPopup", &FishHealth::catchPopup);
    registry.component<CatchPopup>("CatchPopup")
        .field("riseSpeed", &CatchPopup::riseSpeed)
        .field("lifetime", &CatchPopup::lifetime)
        .field("color", &CatchPopup::color)
        .field("catchSound", &CatchPopup::catchSound)
        .field("offset", &CatchPopup::offset)
        .field("ceiling", &CatchPopup::ceiling);
    // Has no fields: HookAttacking::carry adds the component to a caught fish when it has none,
    // and gives it its place through hangAt.
    registry.component<HookedFish>("HookedFish");
    registry.component<SplashBurst>("SplashBurst")
        .field("lifetime", &SplashBurst::lifetime)
        .field("startScale", &SplashBurst::startScale)
        .field("endScale", &SplashBurst::endScale)
        .field("sound", &SplashBurst::sound);
    // This surfaceY and the one in HookAttacking are separate values, so moving the sea's surface
    // means setting both.
    registry.component<DiveGauge>("DiveGauge")
        .field("surfaceY", &DiveGauge::surfaceY)
        .field("unitsPerMetre", &DiveGauge::unitsPerMetre);
    registry.component<DiveSummary>("DiveSummary").field("holdSeconds", &DiveSummary::holdSeconds);
    // The swim area is off unless both corners are set so that min lies below max. With the
    // defaults a dart covers about 2.5 units: 0.25 seconds at 2 times 5 units per second.
    registry.component<FishMovement>("FishMovement")
        .field("moveSpeed", &FishMovement::moveSpeed)
        .field("rotationSpeed", &FishMovement::rotationSpeed)
        .field("directionIntervalTime", &FishMovement::directionIntervalTime)
        .field("hookAvoidanceDistance", &FishMovement::hookAvoidanceDistance)
        .field("hookLayer", &FishMovement::hookLayer)
        .field("obstacleAvoidanceDistance", &FishMovement::obstacleAvoidanceDistance)
        .field("obstacleLayer", &FishMovement::obstacleLayer)
        .field("swimAreaMin", &FishMovement::swimAreaMin)
        .field("swimAreaMax", &FishMovement::swimAreaMax)
        .field("maxPitch", &FishMovement::maxPitch)
        .field("swayDegrees", &FishMovement::swayDegrees)
        .field("tailBeatsPerSecond", &FishMovement::tailBeatsPerSecond)
        .field("dartSpeedFactor", &FishMovement::dartSpeedFactor)
        .field("dartSeconds", &FishMovement::dartSeconds)
        .method<&FishMovement::SetNewRandomDirection>("SetNewRandomDirection");
    registry.component<SceneObjectSpawner>("SceneObjectSpawner")
        .field("maximumInstance", &SceneObjectSpawner::maximumInstance)
        .field("objectsToSpawn", &SceneObjectSpawner::objectsToSpawn)
        .field("spawnInterval", &SceneObjectSpawner::spawnInterval)
        .method<&SceneObjectSpawner::SpawnRandomObject>("SpawnRandomObject");

    registry.component<SceneryMotion>("SceneryMotion")
        .field("drift", &SceneryMotion::drift)
        .field("wrapMin", &SceneryMotion::wrapMin)
        .field("wrapMax", &SceneryMotion::wrapMax)
        .field("swayDegrees", &SceneryMotion::swayDegrees)
        .field("swayPeriod", &SceneryMotion::swayPeriod)
        .field("pivot", &SceneryMotion::pivot)
        .field("bob", &SceneryMotion::bob)
        .field("bobPeriod", &SceneryMotion::bobPeriod)
        .field("pulse", &SceneryMotion::pulse)
        .field("pulsePeriod", &SceneryMotion::pulsePeriod)
        .field("phase", &SceneryMotion::phase);
    registry.component<ParallaxLayer>("ParallaxLayer").field("factor", &ParallaxLayer::factor);

    // audioSource is left out because the component takes the source on its own object when it
    // first starts.
    registry.component<FishingSoundClips>("FishingSoundClips")
        .field("splash", &FishingSoundClips::splash)
        .field("pulloutSplash", &FishingSoundClips::pulloutSplash)
        .method<&FishingSoundClips::playsplashSound>("playsplashSound")
        .method<&FishingSoundClips::playPullSplashSound>("playPullSplashSound");
    registry.component<FishingSoundManger>("FishingSoundManger")
        .field("reelingSound", &FishingSoundManger::reelingSound)
        .field("reelingDropSound", &FishingSoundManger::reelingDropSound)
        .method<&FishingSoundManger::PlayReelIn>("PlayReelIn")
        .method<&FishingSoundManger::PlayRetractSound>("PlayRetractSound")
        .method<&FishingSoundManger::stopSounds>("stopSounds");
    registry.component<OceanAmbientSound>("OceanAmbientSound")
        .field("hookSplashIn", &OceanAmbientSound::hookSplashIn)
        .field("hookSplashOut", &OceanAmbientSound::hookSplashOut)
        .field("ambientSoundAbove", &OceanAmbientSound::ambientSoundAbove)
        .field("musicAbove", &OceanAmbientSound::musicAbove)
        .field("ambientSoundBelow", &OceanAmbientSound::ambientSoundBelow)
        .field("musicBelow", &OceanAmbientSound::musicBelow)
        .method<&OceanAmbientSound::playUnderwater>("playUnderwater")
        .method<&OceanAmbientSound::playAbovewater>("playAbovewater")
        .method<&OceanAmbientSound::FindHookLauncher>("FindHookLauncher");

    // The launcher has to be assigned in content, unlike in the two sound components above, which
    // search for theirs from the parent object downward.
    registry.component<FishingTestDriver>("FishingTestDriver").field("launcher", &FishingTestDriver::launcher);
}
