#pragma once
// The engine: objects and scenes, the frame loop, time, randomness, input and log.
// One World runs one game; there is no global engine state.
#include "platform/assets.h"
#include "platform/content.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/routine.h"
#include "platform/time.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fg {

// A subsystem that takes part in the frame (physics, tweens, rendering, audio, the
// preference store). Hooks run in the frame order; none may be called re-entrantly.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void physicsStep(float /*dt*/) {}  // after the physics-step notifications
    virtual void lateFrame() {}                // tweens, camera blends, audio fades
    virtual void render() {}
    virtual void endFrame() {}                 // after destructions and scene loads
    virtual void objectDestroyed(GameObject&) {}
    virtual void objectLayerChanged(GameObject&) {}  // right after the object's layer changed
};

struct SceneInfo {
    std::string name;  // e.g. "Hub World"
    std::string file;  // asset path, e.g. "scenes/hub_world.json"
};

class World {
public:
    static constexpr int kNoScene = -1;
    static constexpr int kSurvivorScene = -2;

    World(ContentRegistry& registry, std::filesystem::path assetRoot, std::uint32_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- services ----
    Log& log() { return log_; }
    Random& random() { return random_; }
    Input& input() { return input_; }
    const Time& time() const { return time_; }
    void setTimeScale(float scale);
    AssetStore& assets() { return assets_; }
    ContentRegistry& registry() { return registry_; }
    RoutineScheduler& routines() { return routines_; }
    // Systems take part in the frame in the order they were added.
    void addSystem(EngineSystem* system);  // not owned
    EngineSystem& addSystem(std::unique_ptr<EngineSystem> system);  // owned by the world
    void removeSystem(EngineSystem* system);
    // The first system of type T, or nullptr (how components reach physics, audio...).
    template <class T> T* system() const {
        for (EngineSystem* s : systems_)
            if (T* t = dynamic_cast<T*>(s)) return t;
        return nullptr;
    }
    // Runs at the start of each frame to fill Input (the backends' event pump).
    void setInputPump(std::function<void(Input&)> pump) { inputPump_ = std::move(pump); }

    // ---- the frame ----
    // Runs one frame of `realSeconds` of real time (capped at 1/3 s).
    void runFrame(double realSeconds);
    // Ends the game: every object is deactivated and destroyed with its notifications.
    void shutdown();
    // Asks the runner to end the game after the current frame (the quit button).
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Ends the game after the current frame as broken content found at start-up does: the
    // runner prints `message` (which names the file) and exits with status 1.
    void failRun(std::string message) {
        if (runFailure_.empty()) runFailure_ = std::move(message);
        quitRequested_ = true;
    }
    const std::string& runFailure() const { return runFailure_; }

    // ---- objects ----
    GameObject* createObject(const std::string& name, Transform* parent = nullptr);
    GameObject* instantiate(const Template& tmpl, const glm::vec3& position, const glm::quat& rotation);
    GameObject* instantiate(const Template& tmpl, Transform* parent);
    // Destroys an object (with its children) or a component at the end of this frame,
    // or once `delay` seconds of game time have passed.
    void destroy(GameObject* object, float delay = 0.0f);
    void destroy(Component* component, float delay = 0.0f);
    // Keeps the object's whole hierarchy when another scene is loaded.
    void markToSurvive(GameObject* object);

    GameObject* find(const std::string& nameOrPath) const;  // active only
    GameObject* findWithTag(const std::string& tag) const;  // active only
    std::vector<GameObject*> findAllWithTag(const std::string& tag) const;
    template <class T> T* findObjectOfType(bool includeInactive = false) const {
        for (GameObject* o : objects())
            if (includeInactive || o->activeInHierarchy())
                if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (GameObject* o : objects())
            if (includeInactive || o->activeInHierarchy())
                for (T* t : o->getComponents<T>()) found.push_back(t);
        return found;
    }
    // Every live object in creation order, active or not.
    std::vector<GameObject*> objects() const;
    std::vector<Transform*> rootTransforms() const;

    // ---- scenes ----
    void setBuildList(std::vector<SceneInfo> scenes) { buildList_ = std::move(scenes); }
    // Reads the build list from assets/scenes/build.json.
    void loadBuildList();
    const std::vector<SceneInfo>& buildList() const { return buildList_; }
    // Load requests replace the current scene at the end of the frame. Unknown names and
    // indices are logged as errors and ignored.
    void loadScene(const std::string& name);
    void loadScene(int buildIndex);
    void loadScene(const SceneRef& scene) { loadScene(scene.name); }
    // Loads a scene at once (start-up, tests). Throws ContentError for bad content.
    void loadSceneNow(const std::string& name);
    void loadSceneNow(int buildIndex);
    const std::string& activeSceneName() const { return activeSceneName_; }
    int activeSceneIndex() const { return activeSceneIndex_; }

    // ---- used by components ----
    void setComponentEnabled(Component& component, bool enabled);
    void setObjectActive(GameObject& object, bool active);
    void objectLayerChanged(GameObject& object);
    Component* addComponent(GameObject& object, std::unique_ptr<Component> component);
    void invoke(Component& component, const std::string& method, float delay, float repeat);
    void cancelInvoke(Component& component, const std::string* method);
    bool isInvoking(const Component& component, const std::string& method) const;
    // Calls a notification, logging an exception instead of letting it escape.
    template <class F> void notify(Component& c, const char* what, F&& call);

private:
    struct PendingInvoke {
        Ref<Component> target;
        std::string method;
        double due;
        float repeat;
    };
    struct DelayedDestroy {
        Ref<Object> target;
        bool isObject;
        double due;
    };

    void registerBatch(const std::vector<GameObject*>& batch, int scene);
    void refreshActivation(GameObject& object);
    void refreshComponent(Component& c, bool objectActive);
    void queueStart(Component& c);
    void runStartPhase();
    void runInvokes();
    void processEndOfFrame();
    void carryOutDestructions();
    void destroyNow(GameObject& object);
    void performSceneLoad(int buildIndex);
    int buildIndexOf(const std::string& name) const;
    std::vector<GameObject*> instantiateFile(const TemplateData& data, int scene, Transform* parent,
                                             const glm::vec3* position, const glm::quat* rotation);
    void logException(Component& c, const char* what, const char* message);
    void addToHookLists(Component& c);
    void removeFromHookLists(Component& c);
    void compactHookLists();
    void runHook(int list, std::uint8_t bit, const char* name, void (Component::*hook)());

    ContentRegistry& registry_;
    Log log_;
    Random random_;
    Input input_;
    Time time_;
    AssetStore assets_;
    RoutineScheduler routines_;
    std::vector<EngineSystem*> systems_;
    std::vector<std::unique_ptr<EngineSystem>> ownedSystems_;
    std::function<void(Input&)> inputPump_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    // Components whose frame hooks run, in creation order; null where one left.
    struct HookList {
        std::vector<Component*> items;
        bool dirty = false;
    };
    HookList hookLists_[3];  // update, physics step, late update
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<PendingInvoke> invokes_;
    std::vector<SceneInfo> buildList_;
    std::optional<int> pendingScene_;
    std::string activeSceneName_;
    int activeSceneIndex_ = kNoScene;
    double physicsAccumulator_ = 0.0;
    double gameTime_ = 0.0;
    double realTime_ = 0.0;
    bool shutDown_ = false;
    bool quitRequested_ = false;
    std::string runFailure_;
    bool inPhysicsStep_ = false;
};

template <class F>
void World::notify(Component& c, const char* what, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        logException(c, what, e.what());
    } catch (...) {
        logException(c, what, "unknown exception");
    }
}

}  // namespace fg
